#pragma once
// "Disposal of Asset": records the sale of an asset (date, price and whether
// its balancing charge is applied against other assets) or takes it back.
// The sale's figures are the depreciation engine's, whenever a report runs.
#include "foundation/status.h"
#include "store/asset.h"
#include "ui/common/form_snapshot.h"

#include <QDialog>

#include <memory>
#include <string>

namespace Ui {
class DisposalWindow;
}

namespace vardelin::ui {

struct AppState;
class Messages;

class DisposalWindow : public QDialog {
    Q_OBJECT
public:
    // The entity (state.entity) is open and marked in use.
    DisposalWindow(AppState& state, Messages& messages, QWidget* parent = nullptr);
    ~DisposalWindow() override;

    // The asset chosen, as edited so far; record number 0 when none is.
    int recordNo() const { return recordNo_; }
    const Asset& asset() const { return asset_; }

    // Esc, "&Exit" and the close button ask before typed changes are lost.
    void reject() override;

private:
    void connectFields();
    void reloadCodes();

    bool onCodeLeave();
    bool onDateLeave();
    void onDateChanged(const QString& text);
    void onPriceChanged(const QString& text);
    void onBalancingChargeClicked(bool ticked);
    void onAccept();
    void onUnsell();

    // Shows the asset just read: its description and, when sold, its sale.
    void showAsset();
    // After Accept or Unsell: a failure is shown and the asset stays chosen;
    // a record written leaves the window ready for the next asset.
    void afterWriting(Status written);
    // No asset chosen: both buttons disabled, every field empty.
    void clearWindow();
    // A sale typed since the asset was shown.
    bool changed() const;

    AppState& state_;
    Messages& messages_;
    int recordNo_ = 0;
    Asset asset_;
    Asset loaded_;          // the asset as it was read
    FormSnapshot snapshot_; // the fields as they showed it
    std::unique_ptr<::Ui::DisposalWindow> form_;
};

} // namespace vardelin::ui
