#pragma once
// Cost-centre names 1 to 100 ("Enter Cost Centre Descriptions").
#include "entity/description_grid_window.h"

namespace vardelin {
struct Control;
}

namespace vardelin::ui {

class CostCentreGridWindow : public DescriptionGridWindow {
    Q_OBJECT
public:
    explicit CostCentreGridWindow(Control& control, QWidget* parent = nullptr);
};

} // namespace vardelin::ui
