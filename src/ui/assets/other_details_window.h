#pragma once
// "Other Asset Details": the optional descriptive fields of the asset being
// edited, under the entity's own captions. Each change goes into the asset
// at once; the asset window saves it on Accept. "&Exit" keeps the changes
// in the asset; Esc and the close button ask before they are undone.
#include "store/asset.h"
#include "store/control.h"

#include <QDialog>

#include <memory>

namespace Ui {
class OtherDetailsWindow;
}

namespace vardelin::ui {

class Messages;

class OtherDetailsWindow : public QDialog {
    Q_OBJECT
public:
    OtherDetailsWindow(Asset& asset, const Control& control, Messages& messages,
                       QWidget* parent = nullptr);
    ~OtherDetailsWindow() override;

    void reject() override;

private:
    Asset& asset_;
    Messages& messages_;
    const Asset opened_; // the asset as it was when the window opened
    std::unique_ptr<::Ui::OtherDetailsWindow> form_;
};

} // namespace vardelin::ui
