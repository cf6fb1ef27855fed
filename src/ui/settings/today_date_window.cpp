#include "settings/today_date_window.h"

#include "common/app_state.h"
#include "common/entry_filter.h"
#include "common/messages.h"
#include "common/text_conversion.h"
#include "common/window_placement.h"
#include "foundation/dates.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vardelin::ui {

TodayDateWindow::TodayDateWindow(AppState& state, Messages& messages, QWidget* parent)
    : QDialog(parent), state_(state), messages_(messages) {
    setWindowTitle("Set Today's Date");

    dateBox_ = new QLineEdit(toQString(state_.settings.todayText));
    dateBox_->setObjectName("dateBox");
    dateBox_->setMaxLength(12);
    dateBox_->setFixedWidth(dateBox_->fontMetrics().horizontalAdvance("00/00/00000") + 16);
    ok_ = new QPushButton("OK");
    ok_->setDefault(true);
    cancel_ = new QPushButton("Cancel");

    auto* form = new QFormLayout;
    form->addRow("Set Today's Date:", dateBox_);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addSpacing(8);
    layout->addLayout(buttons);

    setTabOrder(dateBox_, ok_);
    setTabOrder(ok_, cancel_);
    EntryFilter::install(dateBox_, KeyFilterMode::Date, ok_);
    connect(ok_, &QPushButton::clicked, this, &TodayDateWindow::onOk);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

    dateBox_->setFocus();
    dateBox_->selectAll();
    centreOnScreen(this);
}

void TodayDateWindow::onOk() {
    const std::string typed = toCp1252(dateBox_->text().trimmed());
    if (!isValidDate(state_.settings.dates, typed)) {
        messages_.message(MessageKind::Error, "Invalid Date");
        dateBox_->setFocus();
        dateBox_->selectAll();
        return;
    }
    const std::string today = normaliseDate(state_.settings.dates, typed);
    dateBox_->setText(toQString(today));
    state_.settings.todayText = today;
    accept();
}

} // namespace vardelin::ui
