/*
 * Builds the cost-centre description grid by giving the base grid window a title, the cost-centre
 * name array, its size and sixteen shown rows.
 */
#include "entity/cost_centre_grid_window.h"

#include "store/control.h"

namespace vardelin::ui {

CostCentreGridWindow::CostCentreGridWindow(Control& control, QWidget* parent)
    : DescriptionGridWindow(tr("Enter Cost Centre Descriptions"), control.costCentreName.data(),
                            static_cast<int>(control.costCentreName.size()), 16, parent) {}

} // namespace vardelin::ui
