#pragma once
// "Capital Gains System": the CPI table of every entity (SHCON.DAT).
#include <QDialog>

namespace vardelin::ui {

struct AppState;
class Messages;

class CpiWindow : public QDialog {
    Q_OBJECT
public:
    CpiWindow(AppState& state, Messages& messages, QWidget* parent = nullptr);
};

} // namespace vardelin::ui
