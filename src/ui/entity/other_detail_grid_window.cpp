/*
 * Opens a DescriptionGridWindow over the control's other-detail label array, passing kCaptions
 * (seven) as both of its counts.
 */
#include "entity/other_detail_grid_window.h"

#include "store/control.h"

namespace vardelin::ui {
namespace {
constexpr int kCaptions = 7;
} // namespace

OtherDetailGridWindow::OtherDetailGridWindow(Control& control, QWidget* parent)
    : DescriptionGridWindow(tr("Enter Other Detail Descriptions"), control.otherDetailLabel.data(),
                            kCaptions, kCaptions, parent) {}

} // namespace vardelin::ui
