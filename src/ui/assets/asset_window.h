#pragma once
// "Add/Edit Assets": where assets of the open entity (state.entity) are
// created and changed and an asset's code is changed. The window edits a
// copy of the asset and hands it to the core on Accept.
#include "assets/asset_editor.h"
#include "codes/book.h"
#include "store/asset.h"
#include "ui/assets/asset_code_box.h"
#include "ui/common/form_snapshot.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class QLineEdit;

namespace Ui {
class AssetWindow;
}

namespace vardelin::ui {

struct AppState;
class Messages;

class AssetWindow : public QDialog {
    Q_OBJECT
public:
    AssetWindow(AppState& state, Messages& messages, QWidget* parent = nullptr);
    ~AssetWindow() override;

    // The asset as edited so far, and its record number (0 for a new one).
    const Asset& asset() const { return asset_; }
    int recordNo() const { return recordNo_; }
    // Assets added since the window opened or the index was last rebuilt.
    int additions() const { return additions_.count(); }

    // Closing by any route ("E&xit", Esc, the title bar) checks the index
    // against the record count first.
    void done(int result) override;

signals:
    // The register's asset count after every change.
    void assetCountChanged(int recordCount);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class State { Empty, Existing, New };

    void fillLists();
    void connectFields();
    // Amounts are stored on every change while the text is a number (a
    // blank field is 0, a blank rate one never entered); leaving the field
    // with any other text is refused, then `onLeave` runs.
    template <typename T>
    void connectAmount(QLineEdit* field, T Asset::*member, QWidget* next = nullptr,
                       std::function<bool()> onLeave = {});
    // The amount fields in the order of entry, with the field a refusal names.
    std::vector<std::pair<QLineEdit*, Field>> amountFields() const;
    // The asset just loaded or begun: what leaving compares against.
    void markLoaded();
    bool changed() const;
    void connectText(QLineEdit* field, std::string Asset::*member);
    void showAsset();
    void showBookDateAndRate(Book book);
    void setMode(State mode);
    void clearAsset();
    void reloadCodes();
    void focusLater(QWidget* field);

    bool onCodeLeave();
    void onCodeEntered();
    void onRowChosen(int row);
    bool onDateLeave(QLineEdit* field, std::string Asset::*member);
    bool onCostLeave(Book book);
    void onDepreciationDateEntered(Book book);
    bool onPrivateUseLeave();
    void onLuxuryToggled(bool on);
    void onAccept();
    void onEditCode();
    void onOtherDetails();

    AppState& state_;
    Messages& messages_;
    std::unique_ptr<::Ui::AssetWindow> form_;
    Asset asset_;
    int recordNo_ = 0;
    State mode_ = State::Empty;
    bool pooled_ = false;  // "Pooled Asset" ticked for this new asset
    bool showing_ = false; // fields being filled from asset_
    bool busy_ = false;    // Accept or Edit Code at work
    bool closed_ = false;
    AssetAdditions additions_;
    Asset loaded_;          // the asset as it was loaded
    FormSnapshot snapshot_; // the fields as they were shown then
};

} // namespace vardelin::ui
