#pragma once
// The captions of an asset's other details ("Enter Other Detail Descriptions"):
// only the first seven label fields of an asset.
#include "entity/description_grid_window.h"

namespace vardelin {
struct Control;
}

namespace vardelin::ui {

class OtherDetailGridWindow : public DescriptionGridWindow {
    Q_OBJECT
public:
    explicit OtherDetailGridWindow(Control& control, QWidget* parent = nullptr);
};

} // namespace vardelin::ui
