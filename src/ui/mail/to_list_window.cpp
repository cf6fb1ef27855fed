/*
 * Builds the list of addresses a message goes to. The constructor shows the list it was given. Add
 * passes the typed address to addRecipient and Clear empties the list; each then redraws the list
 * box from list_. The caller reads list() after exec.
 */
#include "ui/mail/to_list_window.h"

#include "mail/mail_send.h"
#include "ui/common/text_conversion.h"
#include "ui/common/window_placement.h"
#include "ui_to_list_window.h"

namespace vardelin::ui {

ToListWindow::ToListWindow(std::vector<std::string> list, QWidget* parent)
    : QDialog(parent), list_(std::move(list)), form_(std::make_unique<::Ui::ToListWindow>()) {
    form_->setupUi(this);
    connect(form_->addButton, &QPushButton::clicked, this, &ToListWindow::onAdd);
    connect(form_->clearButton, &QPushButton::clicked, this, &ToListWindow::onClear);
    connect(form_->okButton, &QPushButton::clicked, this, &QDialog::accept);
    showList();
    form_->addressBox->setFocus();
    centreOnScreen(this);
}

ToListWindow::~ToListWindow() = default;

void ToListWindow::onAdd() {
    // addRecipient decides how and where the address enters list_; the box is then cleared and
    // refocused so the next address can be typed at once.
    addRecipient(list_, toCp1252(form_->addressBox->text()));
    form_->addressBox->clear();
    form_->addressBox->setFocus();
    showList();
}

void ToListWindow::onClear() {
    list_.clear();
    showList();
}

void ToListWindow::showList() {
    // The box is rebuilt from list_ every time, so it always matches list_'s contents and order.
    form_->listBox->clear();
    for (const std::string& address : list_) form_->listBox->addItem(toQString(address));
}

} // namespace vardelin::ui
