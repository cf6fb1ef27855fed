#pragma once
// "To List": the sorted list of addresses a message goes to, one message each.
#include <QDialog>

#include <memory>
#include <string>
#include <vector>

namespace Ui {
class ToListWindow;
}

namespace vardelin::ui {

class ToListWindow : public QDialog {
    Q_OBJECT
public:
    explicit ToListWindow(std::vector<std::string> list, QWidget* parent = nullptr);
    ~ToListWindow() override;

    const std::vector<std::string>& list() const { return list_; }

private slots:
    void onAdd();
    void onClear();

private:
    void showList();

    std::vector<std::string> list_;
    std::unique_ptr<::Ui::ToListWindow> form_;
};

} // namespace vardelin::ui
