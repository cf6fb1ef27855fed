#pragma once
// "Vardelin Entity": creates a new entity or edits the details of the one
// chosen (state.entity).
#include "store/control.h"
#include "store/entity_details.h"

#include "ui/common/form_snapshot.h"

#include <QDialog>

#include <cstdint>
#include <memory>

class QLineEdit;

namespace Ui {
class EntityWindow;
}

namespace vardelin::ui {

struct AppState;
class Messages;

class EntityWindow : public QDialog {
    Q_OBJECT
public:
    // exec() returns Accepted after OK (a new entity's files exist and
    // state.entity names it; an edited control file is written) and Rejected
    // after Cancel. Either way, in edit mode the main window is shown again.
    enum class Mode { NewEntity, EditDetails };
    EntityWindow(AppState& state, Messages& messages, Mode mode, QWidget* parent = nullptr);
    ~EntityWindow() override;

    Mode mode() const { return newEntity_ ? Mode::NewEntity : Mode::EditDetails; }

    // The control fields as edited so far; the grids edit them too.
    Control& control() { return control_; }

    // Esc in any field and "&Cancel".
    void reject() override;

protected:
    // Only OK and Cancel leave the window.
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using DateField = EntityDateField;

    void connectFields();
    void fillFields();
    QLineEdit* dateField(DateField which) const;

    void onRegisterTypeChosen(int index);
    void onCostCentresActive(bool on);
    void onOptionalDataInput(bool on);
    bool onCodeLeave();
    bool onDateLeave(DateField which);
    void onCommencementEntered();
    void onPasswordChanged(const QString& text);
    void onRecordCountChanged(const QString& text);
    void onLuxuryLimitChanged(const QString& text);
    // A new entity's "S57AF Luxury Limit" follows its year start while the
    // user has not typed one: the car limit of that income year.
    void proposeCarLimit();
    void onCostCentres();
    void onDescriptions();
    void onClassifications();
    void onOk();
    void onCancel();

    bool checkCode(bool confirming);
    void makeQuoteSafe(QLineEdit* field, std::string& stored);

    AppState& state_;
    Messages& messages_;
    bool newEntity_ = false;
    bool leaving_ = false;
    bool controlRead_ = true;
    Control control_;
    Control loaded_;           // the details as they were loaded
    FormSnapshot snapshot_;    // the fields as they showed them
    double proposedLimit_ = 0; // the car limit last proposed
    // The commencement date's day number as the window opened.
    std::int32_t openedCommencementDay_ = 0;
    QString serviceWord_;

    std::unique_ptr<::Ui::EntityWindow> form_;
};

} // namespace vardelin::ui
