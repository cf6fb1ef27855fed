/*
 * Builds the program's windows one scope at a time against the shared AppState and
 * ScriptedMessages. Each window is handed to the visitor and destroyed when its scope ends. The
 * setup first fixes the date order and today text, then writes the demonstration register into the
 * program folder. The windows that need an entity run only inside the loadEntity block, which
 * releases the entity at its end. Later blocks depend on changes made earlier: the entity code set
 * before the main window, mail settings written before the mail windows, a record altered before
 * the scan, and the smallest font set back to 7 after the display windows.
 */
#include "window_tour.h"

#include "demo/demo_register.h"
#include "foundation/profile_keys.h"
#include "mail/mail_settings.h"
#include "store/entity_session.h"
#include "ui/assets/asset_code_box.h"
#include "ui/assets/asset_window.h"
#include "ui/assets/delete_asset_window.h"
#include "ui/assets/disposal_window.h"
#include "ui/assets/other_details_window.h"
#include "ui/assets/search_window.h"
#include "ui/backup/archive_window.h"
#include "ui/backup/disc_window.h"
#include "ui/backup/duplicate_window.h"
#include "ui/changes/change_class_window.h"
#include "ui/changes/change_method_window.h"
#include "ui/changes/commencement_window.h"
#include "ui/changes/new_period_window.h"
#include "ui/changes/new_year_window.h"
#include "ui/changes/reposition_window.h"
#include "ui/common/app_state.h"
#include "ui/common/help_window.h"
#include "ui/engine/cpi_window.h"
#include "ui/entity/classification_grid_window.h"
#include "ui/entity/description_grid_window.h"
#include "ui/entity/entity_window.h"
#include "ui/entity/open_entity_window.h"
#include "ui/interchange/export_options_window.h"
#include "ui/interchange/export_window.h"
#include "ui/interchange/import_window.h"
#include "ui/mail/mail_module_window.h"
#include "ui/mail/mail_setup_window.h"
#include "ui/mail/send_window.h"
#include "ui/mail/to_list_window.h"
#include "ui/maintenance/system_check_window.h"
#include "ui/printing/page_setup_window.h"
#include "ui/printing/print_progress_window.h"
#include "ui/printing/printer_mode_window.h"
#include "ui/reports/calculation_analysis_window.h"
#include "ui/reports/default_answers_window.h"
#include "ui/reports/display_window.h"
#include "ui/reports/ledger_selection_window.h"
#include "ui/reports/prepared_report.h"
#include "ui/reports/print_selection_window.h"
#include "ui/reports/report_options_window.h"
#include "ui/reports/text_file_chooser.h"
#include "ui/reports/text_file_progress_window.h"
#include "ui/settings/data_directory_window.h"
#include "ui/settings/today_date_window.h"
#include "ui/settings/user_options_window.h"
#include "ui/shell/main_window.h"
#include "ui/shell/start_window.h"
#include "ui_test_support.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

namespace vardelin::ui::test {

// Returns false only when the register cannot be written. A failed entity load, an unprepared
// report or a missing help window just skips those windows, and the tour still returns true.
bool tourEveryWindow(AppState& state, ScriptedMessages& messages, const WindowVisitor& visit) {
    state.initialise();
    // Day-first order suits the fixed today text set next, whose first field is above twelve and
    // so reads only as a day.
    state.settings.dates = DateSettings::forOrder(DateOrder::DayFirst);
    state.settings.todayText = "13/12/2026";
    // The register written just below goes into this same folder, so the windows open the
    // demonstration data rather than whatever the profile named.
    state.settings.workDirectory = state.settings.programFolder;
    if (!writeDemoWorkDirectory(state.settings, state.settings.programFolder)) return false;
    setInstalledHelpFolder(QStringLiteral(VARDELIN_SHARE_DIR "/help"));
    // Showing before the visit lets the visitor see a laid-out, visible window. Hiding afterwards
    // keeps it from staying on screen under the next one. `visit` is captured by reference and
    // outlives the lambda.
    auto stop = [&visit](QWidget* window, const QString& name) {
        window->show();
        visit(window, name);
        window->hide();
    };

    {
        StartWindow window(state, messages);
        stop(&window, "start_window");
    }
    // The entity code and its file names must be set before the main window and loadEntity below,
    // which both work on this entity.
    state.entity.entityCode = kDemoEntityCode;
    state.entity.setFileNames();
    {
        MainWindow window(state, messages);
        stop(&window, "main_window");
        // reject() closes the dialog the way Cancel would, before its destructor runs at the end
        // of the scope.
        window.reject();
    }
    // The asset windows work on the entity as the main window leaves it.
    if (loadEntity(state.entity, messages)) {
        {
            AssetWindow empty(state, messages);
            stop(&empty, "asset_window_empty");
            empty.reject();
        }
        {
            // The first asset of the register, as a user brings it up.
            AssetWindow window(state, messages);
            window.show();
            (void)QTest::qWaitForWindowActive(&window);
            auto* code = window.findChild<AssetCodeBox*>("code");
            code->setFocus();
            code->setCurrentIndex(0);
            // Choosing the first entry and pressing Return brings up the register's first asset
            // through the window's own handling, not by filling fields directly.
            QTest::keyClick(code, Qt::Key_Return);
            // Lets the events the key press queued run before the picture is taken.
            QApplication::processEvents();
            stop(&window, "asset_window_asset");
            // OtherDetailsWindow is built from the asset loaded above and the entity's control, so
            // it shows that asset's details.
            Asset asset = window.asset();
            OtherDetailsWindow details(asset, state.entity.control, messages);
            stop(&details, "other_details_window");
            window.reject();
        }
        {
            DisposalWindow window(state, messages);
            // A sold asset chosen, so that every field shows.
            window.show();
            // Both the combo box lookup and window activation must succeed. Otherwise the window
            // is visited with no asset chosen.
            if (auto* code = window.findChild<QComboBox*>("code");
                code && QTest::qWaitForWindowActive(&window)) {
                code->setEditText("PLT007");
                // Focus moves on to the sale date, as when a user types a code and tabs to the
                // next field.
                window.findChild<QWidget*>("saleDate")->setFocus();
            }
            stop(&window, "disposal_window");
        }
        {
            DeleteAssetWindow window(state, messages);
            stop(&window, "delete_asset_window");
        }
        {
            ArchiveWindow window(state, messages, ArchiveWindow::Mode::Backup);
            // Ticking zip before the visit shows the backup window with that option on.
            window.findChild<QCheckBox*>("zip")->setChecked(true);
            stop(&window, "archive_window_backup");
        }
        {
            DiscWindow window(state, messages, {state.entity.files.controlFile});
            stop(&window, "disc_window");
        }
        // One window per mode, each under its own name so that the names stay unique in the tour.
        for (auto mode : {DuplicateWindow::Mode::Duplicate, DuplicateWindow::Mode::Rename}) {
            DuplicateWindow window(state, messages, mode);
            stop(&window,
                 mode == DuplicateWindow::Mode::Rename ? "rename_window" : "duplicate_window");
        }
        {
            NewYearWindow window(state, messages);
            stop(&window, "new_year_window");
        }
        {
            ExportWindow window(state, messages);
            stop(&window, "export_window");
        }
        {
            ReportOptions options = ReportOptions::fromControlDefaults(state.entity.control);
            ExportOptionsWindow window(state, messages, options);
            stop(&window, "export_options_window");
        }
        {
            ImportWindow window(state, messages);
            stop(&window, "import_window");
        }
        {
            NewPeriodWindow window(state, messages);
            stop(&window, "new_period_window");
        }
        {
            CommencementWindow window(state, messages);
            stop(&window, "commencement_window");
        }
        {
            RepositionWindow window(state, messages);
            stop(&window, "reposition_window");
        }
        {
            ChangeMethodWindow window(state, messages);
            stop(&window, "change_method_window");
        }
        {
            ChangeClassWindow window(state, messages);
            stop(&window, "change_class_window");
        }
        for (ReportNo report : {ReportNo::DepreciationSchedule, ReportNo::Movement,
                                ReportNo::ListAssets, ReportNo::OtherDetails}) {
            PrintSelectionWindow window(state, messages, report);
            // The report number in the name keeps the four selection windows apart.
            stop(&window, "print_selection_window_" + QString::number(reportNumber(report)));
            window.reject();
        }
        for (ReportNo report : {ReportNo::DepreciationSchedule, ReportNo::Journals,
                                ReportNo::CapitalProfits, ReportNo::ListAssets}) {
            ReportOptionsWindow window(state, messages, report,
                                       ReportOptions::fromControlDefaults(state.entity.control));
            // Each window starts from the control's default options for its report.
            stop(&window, "report_options_window_" + QString::number(reportNumber(report)));
        }
        {
            DefaultAnswersWindow window(state, messages);
            stop(&window, "default_answers_window");
            window.reject();
        }
        {
            LedgerSelectionWindow window(state, messages);
            stop(&window, "ledger_selection_window");
        }
        // Releases the entity loaded above. The windows after this block do not depend on it being
        // loaded.
        state.entity.releaseEntityAsStored();
    }
    {
        SearchWindow window(state);
        stop(&window, "search_window");
    }
    {
        EntityWindow window(state, messages, EntityWindow::Mode::EditDetails);
        stop(&window, "entity_window_edit");
        DescriptionGridWindow costCentres(DescriptionGridWindow::Descriptions::CostCentres,
                                          window.control());
        stop(&costCentres, "cost_centre_grid_window");
        DescriptionGridWindow otherDetails(DescriptionGridWindow::Descriptions::OtherDetails,
                                           window.control());
        stop(&otherDetails, "other_detail_grid_window");
        ClassificationGridWindow classifications(window.control());
        stop(&classifications, "classification_grid_window");
        window.reject();
    }
    {
        EntityWindow window(state, messages, EntityWindow::Mode::NewEntity);
        stop(&window, "entity_window_new");
        window.reject();
    }
    for (auto access : {OpenEntityWindow::Access::Open, OpenEntityWindow::Access::Delete}) {
        OpenEntityWindow window(state, messages, access);
        stop(&window, access == OpenEntityWindow::Access::Open ? "open_entity_window"
                                                               : "delete_entity_window");
    }
    {
        UserOptionsWindow window(state, messages);
        stop(&window, "user_options_window");
    }
    {
        DataDirectoryWindow window(state, messages);
        stop(&window, "data_directory_window");
    }
    {
        ArchiveWindow window(state, messages, ArchiveWindow::Mode::Restore);
        // Points the restore window at the program folder, where the register was written.
        // Clicking findFiles fills its list before the picture.
        window.selectDirectory(QString::fromStdString(state.settings.programFolder));
        window.findChild<QPushButton*>("findFiles")->click();
        stop(&window, "archive_window_restore");
    }
    {
        TodayDateWindow window(state, messages);
        stop(&window, "today_date_window");
    }
    {
        CpiWindow window(state, messages);
        stop(&window, "cpi_window");
    }
    (void)writeMailSettings(state.profile, {"mail.example.com", "587", "me@example.com",
                                            "accountant@example.com", "me"});
    {
        // This window and the mail windows after it read the settings just written to the profile.
        MailSetupWindow window(state, messages);
        stop(&window, "mail_setup_window");
    }
    {
        MailModuleWindow window(state, messages, dataMessage(state.entity));
        stop(&window, "mail_module_window");
    }
    {
        SendWindow window(state, messages, dataMessage(state.entity), true);
        stop(&window, "send_window");
    }
    {
        // Two addresses so that the list has entries to show.
        ToListWindow window({"amy@example.com", "zed@example.com"});
        stop(&window, "to_list_window");
    }
    {
        SystemCheckWindow window(state, messages);
        window.findChild<QPushButton*>("runTestButton")->click();
        stop(&window, "system_check_window");
        // A record whose code differs from its key, repaired by the scan.
        Asset asset;
        // Gives record 3 a code that differs from its key, so the scan has something to repair.
        // This happens only if the record is read.
        if (state.entity.GetRecord(3, asset)) {
            asset.assetCode = "ZZTOP";
            (void)state.entity.PutRecord(3, asset);
        }
        // Scripts a Yes for the question the scan asks. Without it, ScriptedMessages answers No
        // and records the question.
        messages.answers = {true};
        window.findChild<QPushButton*>("scanButton")->click();
        stop(&window, "system_check_window_scan");
        // Closes the entity's files that are still open before the reports below open them again
        // through openEntityFiles.
        state.entity.closeFiles();
    }
    {
        PageSetupWindow window(state, messages);
        stop(&window, "page_setup_window");
    }
    {
        PrinterModeWindow window(state);
        stop(&window, "printer_mode_window");
    }
    {
        PageBuffer buffer;
        PrintProgressWindow window(buffer);
        // Fills in a progress line so that the window is not visited blank.
        window.showProgress("Printing Page  3, Please Wait...");
        stop(&window, "print_progress_window");
    }
    // Reports need both the control record and the open files. If either fails, every report
    // window below is skipped.
    if (state.entity.GetControl() && state.entity.openEntityFiles()) {
        // The schedule as the screen first shows it, then at the largest
        // smallest size, scrolled sideways past the frozen columns.
        for (int minFont : {7, 12}) {
            // Set before the report and display window are built, so both read this smallest font
            // size.
            state.profile.setInt(kProfileSection, profile_keys::minFont, minFont);
            PreparedReport report(state.entity, messages, ReportNo::DepreciationSchedule);
            // A report that cannot be prepared gives no display window for this size.
            if (!report.prepare()) continue;
            DisplayWindow window(state, messages, report.buffer());
            if (minFont == 7) {
                stop(&window, "display_window");
                continue;
            }
            window.show();
            // The pause lets the window lay out, so the scroll bars have their real maximum before
            // they are moved.
            QTest::qWait(200);
            for (auto* bar : window.findChildren<QScrollBar*>())
                if (bar->orientation() == Qt::Horizontal) bar->setValue(bar->maximum());
            stop(&window, "display_window_sideways");
        }
        // Puts the smallest size back to 7 so the end view and later windows match the first
        // display.
        state.profile.setInt(kProfileSection, profile_keys::minFont, 7);
        {
            // "Goto End": the screen that ends with the summary's last line.
            PreparedReport report(state.entity, messages, ReportNo::DepreciationSchedule);
            if (report.prepare()) {
                DisplayWindow window(state, messages, report.buffer());
                window.show();
                QTest::qWait(200);
                for (auto* button : window.findChildren<QPushButton*>())
                    if (button->text() == "Goto &End") button->click();
                stop(&window, "display_window_end");
            }
        }
        {
            CalculationAnalysisWindow window(state, messages);
            window.show();
            if (auto* code = window.findChild<QComboBox*>("code");
                code && QTest::qWaitForWindowActive(&window)) {
                code->setEditText("PLT001");
                window.findChild<QWidget*>("fromDate")->setFocus();
            }
            stop(&window, "calculation_analysis_window");
        }
        {
            TextFileChooser chooser(state, messages);
            stop(&chooser, "text_file_chooser");
        }
        {
            // Not shown, so that it does not start writing.
            PageBuffer buffer;
            // Writes to /dev/null. Since the window is never shown, adjustSize() gives it a size
            // for the visitor instead.
            TextFileProgressWindow window(messages, buffer, "/dev/null");
            window.adjustSize();
            // Calls the visitor directly rather than through stop, which would show the window.
            visit(&window, "text_file_progress_window");
        }
        state.entity.closeFiles();
    }
    {
        QWidget owner;
        // The owner widget parents the help window for topic 1. helpWindow() may be null, and then
        // nothing is visited.
        showHelp(state, &owner, 1);
        if (QDialog* help = helpWindow()) stop(help, "help_window");
    }
    return true;
}

} // namespace vardelin::ui::test
