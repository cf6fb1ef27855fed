// Writes a picture of every window, filled from the demonstration register, to
// the folder given as the argument: how a developer looks at the windows after
// changing their forms. Run it on the offscreen platform:
//   QT_QPA_PLATFORM=offscreen build/tests/ui_window_gallery /tmp/windows [EARLIER]
// Given a folder of earlier pictures, it also names each window whose picture
// changed, with the number of pixels that differ.
#include "assets/asset_code_box.h"
#include "assets/asset_window.h"
#include "assets/delete_asset_window.h"
#include "assets/disposal_window.h"
#include "assets/other_details_window.h"
#include "assets/search_window.h"
#include "backup/archive_window.h"
#include "backup/disc_window.h"
#include "backup/duplicate_window.h"
#include "changes/change_class_window.h"
#include "changes/change_method_window.h"
#include "changes/commencement_window.h"
#include "changes/new_period_window.h"
#include "changes/new_year_window.h"
#include "changes/reposition_window.h"
#include "common/app_state.h"
#include "common/help_window.h"
#include "demo/demo_register.h"
#include "engine/cpi_window.h"
#include "entity/classification_grid_window.h"
#include "entity/description_grid_window.h"
#include "entity/entity_window.h"
#include "entity/open_entity_window.h"
#include "foundation/profile_keys.h"
#include "interchange/export_options_window.h"
#include "interchange/export_window.h"
#include "interchange/import_window.h"
#include "mail/mail_module_window.h"
#include "mail/mail_settings.h"
#include "mail/mail_setup_window.h"
#include "mail/send_window.h"
#include "mail/to_list_window.h"
#include "maintenance/system_check_window.h"
#include "printing/page_setup_window.h"
#include "printing/print_progress_window.h"
#include "printing/printer_mode_window.h"
#include "reports/calculation_analysis_window.h"
#include "reports/default_answers_window.h"
#include "reports/display_window.h"
#include "reports/ledger_selection_window.h"
#include "reports/prepared_report.h"
#include "reports/print_selection_window.h"
#include "reports/report_options_window.h"
#include "reports/text_file_chooser.h"
#include "reports/text_file_progress_window.h"
#include "settings/data_directory_window.h"
#include "settings/today_date_window.h"
#include "settings/user_options_window.h"
#include "shell/main_window.h"
#include "shell/start_window.h"
#include "store/entity_session.h"
#include "ui_test_support.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <cstdio>
#include <functional>

using namespace vardelin;
using namespace vardelin::ui;

namespace {

QString earlierFolder;

void compare(const QImage& now, const QString& name) {
    const QImage before(QDir(earlierFolder).filePath(name + ".png"));
    if (before.isNull()) {
        std::printf("%-28s no earlier picture\n", qPrintable(name));
        return;
    }
    const QImage a = before.convertToFormat(QImage::Format_ARGB32);
    const QImage b = now.convertToFormat(QImage::Format_ARGB32);
    if (a.size() != b.size()) {
        std::printf("%-28s size %dx%d, was %dx%d\n", qPrintable(name), b.width(), b.height(),
                    a.width(), a.height());
        return;
    }
    long differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) ++differing;
    std::printf("%-28s %s", qPrintable(name), differing == 0 ? "same\n" : "");
    if (differing != 0) std::printf("%ld pixels differ\n", differing);
}

void save(QWidget* window, const QString& folder, const QString& name) {
    window->show();
    QTest::qWait(1000); // the folder lists fill in the background
    const QString path = QDir(folder).filePath(name + ".png");
    const QImage picture = window->grab().toImage();
    if (!picture.save(path)) std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    if (!earlierFolder.isEmpty()) compare(picture, name);
    window->hide();
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setCursorFlashTime(0); // a steady text cursor, the same in every picture
    if (argc < 2) {
        std::fprintf(stderr, "usage: ui_window_gallery FOLDER\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    if (argc > 2) earlierFolder = QString::fromLocal8Bit(argv[2]);

    // Fixed folders, so that the paths the windows show are the same each run.
    QDir scratch(QDir::temp().filePath("vardelin-window-gallery"));
    scratch.removeRecursively();
    scratch.mkpath("config");
    scratch.mkpath("data");
    qputenv("VARDELIN_CONFIG_DIR", QFile::encodeName(scratch.filePath("config")));
    qputenv("VARDELIN_DATA_DIR", QFile::encodeName(scratch.filePath("data")));
    test::ScriptedMessages messages;
    AppState state;
    state.initialise();
    state.settings.dates = DateSettings::forOrder(0);
    state.settings.todayText = "13/12/2026";
    state.settings.workDirectory = state.settings.programFolder;
    if (!writeDemoWorkDirectory(state.settings, state.settings.programFolder)) return 1;
    setInstalledHelpFolder(QStringLiteral(VARDELIN_SHARE_DIR "/help"));

    {
        StartWindow window(state, messages);
        save(&window, folder, "start_window");
    }
    state.entity.entityCode = kDemoEntityCode;
    state.entity.setFileNames();
    {
        MainWindow window(state, messages);
        save(&window, folder, "main_window");
        window.reject();
    }
    // The asset windows work on the entity as the main window leaves it.
    if (loadEntity(state.entity, messages)) {
        {
            AssetWindow empty(state, messages);
            save(&empty, folder, "asset_window_empty");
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
            QTest::keyClick(code, Qt::Key_Return);
            QApplication::processEvents();
            save(&window, folder, "asset_window_asset");
            Asset asset = window.asset();
            OtherDetailsWindow details(asset, state.entity.control, messages);
            save(&details, folder, "other_details_window");
            window.reject();
        }
        {
            DisposalWindow window(state, messages);
            // A sold asset chosen, so that every field shows.
            window.show();
            if (auto* code = window.findChild<QComboBox*>("code");
                code && QTest::qWaitForWindowActive(&window)) {
                code->setEditText("PLT007");
                window.findChild<QWidget*>("saleDate")->setFocus();
            }
            save(&window, folder, "disposal_window");
        }
        {
            DeleteAssetWindow window(state, messages);
            save(&window, folder, "delete_asset_window");
        }
        {
            ArchiveWindow window(state, messages, ArchiveWindow::Mode::Backup);
            window.findChild<QCheckBox*>("zip")->setChecked(true);
            save(&window, folder, "archive_window_backup");
        }
        {
            DiscWindow window(state, messages, {state.entity.files.controlFile});
            save(&window, folder, "disc_window");
        }
        for (auto mode : {DuplicateWindow::Mode::Duplicate, DuplicateWindow::Mode::Rename}) {
            DuplicateWindow window(state, messages, mode);
            save(&window, folder,
                 mode == DuplicateWindow::Mode::Rename ? "rename_window" : "duplicate_window");
        }
        {
            NewYearWindow window(state, messages);
            save(&window, folder, "new_year_window");
        }
        {
            ExportWindow window(state, messages);
            save(&window, folder, "export_window");
        }
        {
            ReportOptions options = ReportOptions::fromControlDefaults(state.entity.control);
            ExportOptionsWindow window(state, messages, options);
            save(&window, folder, "export_options_window");
        }
        {
            ImportWindow window(state, messages);
            save(&window, folder, "import_window");
        }
        {
            NewPeriodWindow window(state, messages);
            save(&window, folder, "new_period_window");
        }
        {
            CommencementWindow window(state, messages);
            save(&window, folder, "commencement_window");
        }
        {
            RepositionWindow window(state, messages);
            save(&window, folder, "reposition_window");
        }
        {
            ChangeMethodWindow window(state, messages);
            save(&window, folder, "change_method_window");
        }
        {
            ChangeClassWindow window(state, messages);
            save(&window, folder, "change_class_window");
        }
        for (ReportNo report : {ReportNo::DepreciationSchedule, ReportNo::Movement,
                                ReportNo::ListAssets, ReportNo::OtherDetails}) {
            PrintSelectionWindow window(state, messages, report);
            save(&window, folder,
                 "print_selection_window_" + QString::number(reportNumber(report)));
            window.reject();
        }
        for (ReportNo report : {ReportNo::DepreciationSchedule, ReportNo::Journals,
                                ReportNo::CapitalProfits, ReportNo::ListAssets}) {
            ReportOptionsWindow window(state, messages, report,
                                       ReportOptions::fromControlDefaults(state.entity.control));
            save(&window, folder, "report_options_window_" + QString::number(reportNumber(report)));
        }
        {
            DefaultAnswersWindow window(state, messages);
            save(&window, folder, "default_answers_window");
            window.reject();
        }
        {
            LedgerSelectionWindow window(state, messages);
            save(&window, folder, "ledger_selection_window");
        }
        state.entity.releaseEntityAsStored();
    }
    {
        SearchWindow window(state);
        save(&window, folder, "search_window");
    }
    {
        EntityWindow window(state, messages, EntityWindow::Mode::EditDetails);
        save(&window, folder, "entity_window_edit");
        DescriptionGridWindow costCentres(DescriptionGridWindow::Descriptions::CostCentres,
                                          window.control());
        save(&costCentres, folder, "cost_centre_grid_window");
        DescriptionGridWindow otherDetails(DescriptionGridWindow::Descriptions::OtherDetails,
                                           window.control());
        save(&otherDetails, folder, "other_detail_grid_window");
        ClassificationGridWindow classifications(window.control());
        save(&classifications, folder, "classification_grid_window");
        window.reject();
    }
    {
        EntityWindow window(state, messages, EntityWindow::Mode::NewEntity);
        save(&window, folder, "entity_window_new");
        window.reject();
    }
    for (auto access : {OpenEntityWindow::Access::Open, OpenEntityWindow::Access::Delete}) {
        OpenEntityWindow window(state, messages, access);
        save(&window, folder,
             access == OpenEntityWindow::Access::Open ? "open_entity_window"
                                                      : "delete_entity_window");
    }
    {
        UserOptionsWindow window(state, messages);
        save(&window, folder, "user_options_window");
    }
    {
        DataDirectoryWindow window(state, messages);
        save(&window, folder, "data_directory_window");
    }
    {
        ArchiveWindow window(state, messages, ArchiveWindow::Mode::Restore);
        window.selectDirectory(QString::fromStdString(state.settings.programFolder));
        window.findChild<QPushButton*>("findFiles")->click();
        save(&window, folder, "archive_window_restore");
    }
    {
        TodayDateWindow window(state, messages);
        save(&window, folder, "today_date_window");
    }
    {
        CpiWindow window(state, messages);
        save(&window, folder, "cpi_window");
    }
    (void)writeMailSettings(state.profile, {"mail.example.com", "587", "me@example.com",
                                            "accountant@example.com", "me"});
    {
        MailSetupWindow window(state, messages);
        save(&window, folder, "mail_setup_window");
    }
    {
        MailModuleWindow window(state, messages, dataMessage(state.entity));
        save(&window, folder, "mail_module_window");
    }
    {
        SendWindow window(state, messages, dataMessage(state.entity), true);
        save(&window, folder, "send_window");
    }
    {
        ToListWindow window({"amy@example.com", "zed@example.com"});
        save(&window, folder, "to_list_window");
    }
    {
        SystemCheckWindow window(state, messages);
        window.findChild<QPushButton*>("runTestButton")->click();
        save(&window, folder, "system_check_window");
        // A record whose code differs from its key, repaired by the scan.
        Asset asset;
        if (state.entity.GetRecord(3, asset)) {
            asset.assetCode = "ZZTOP";
            (void)state.entity.PutRecord(3, asset);
        }
        messages.answers = {true};
        window.findChild<QPushButton*>("scanButton")->click();
        save(&window, folder, "system_check_window_scan");
        state.entity.closeFiles();
    }
    {
        PageSetupWindow window(state, messages);
        save(&window, folder, "page_setup_window");
    }
    {
        PrinterModeWindow window(state);
        save(&window, folder, "printer_mode_window");
    }
    {
        PageBuffer buffer;
        PrintProgressWindow window(buffer);
        window.showProgress("Printing Page  3, Please Wait...");
        save(&window, folder, "print_progress_window");
    }
    if (state.entity.GetControl() && state.entity.openEntityFiles()) {
        // The schedule as the screen first shows it, then at the largest
        // smallest size, scrolled sideways past the frozen columns.
        for (int minFont : {7, 12}) {
            state.profile.setInt(kProfileSection, profile_keys::minFont, minFont);
            PreparedReport report(state.entity, messages, ReportNo::DepreciationSchedule);
            if (!report.prepare()) continue;
            DisplayWindow window(state, messages, report.buffer());
            if (minFont == 7) {
                save(&window, folder, "display_window");
                continue;
            }
            window.show();
            QTest::qWait(200);
            for (auto* bar : window.findChildren<QScrollBar*>())
                if (bar->orientation() == Qt::Horizontal) bar->setValue(bar->maximum());
            save(&window, folder, "display_window_sideways");
        }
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
                save(&window, folder, "display_window_end");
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
            save(&window, folder, "calculation_analysis_window");
        }
        {
            TextFileChooser chooser(state, messages);
            save(&chooser, folder, "text_file_chooser");
        }
        {
            // Not shown, so that it does not start writing.
            PageBuffer buffer;
            TextFileProgressWindow window(messages, buffer, "/dev/null");
            window.adjustSize();
            const QString path = QDir(folder).filePath("text_file_progress_window.png");
            if (!window.grab().toImage().save(path))
                std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        }
        state.entity.closeFiles();
    }
    {
        QWidget owner;
        showHelp(state, &owner, 1);
        if (QDialog* help = helpWindow()) save(help, folder, "help_window");
    }
    for (const auto& shown : messages.shown)
        std::fprintf(stderr, "message: %s\n", shown.text.c_str());
    return 0;
}
