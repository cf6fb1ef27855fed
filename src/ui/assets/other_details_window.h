#pragma once
// "Other Asset Details": the optional descriptive fields of the asset being
// edited, under the entity's own captions. Each change goes into the asset
// at once; the asset window saves it on Accept.
#include "store/asset.h"
#include "store/control.h"

#include <QDialog>

#include <memory>

namespace Ui {
class OtherDetailsWindow;
}

namespace vardelin::ui {

class OtherDetailsWindow : public QDialog {
    Q_OBJECT
public:
    OtherDetailsWindow(Asset& asset, const Control& control, QWidget* parent = nullptr);
    ~OtherDetailsWindow() override;

private:
    Asset& asset_;
    std::unique_ptr<::Ui::OtherDetailsWindow> form_;
};

} // namespace vardelin::ui
