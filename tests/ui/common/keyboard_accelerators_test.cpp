// Every Alt letter of a window reaches one control, and every letter of a menu
// one item: when two captions share a letter, the key only moves between them
// and never presses the second. The check builds every window of the program,
// so that captions set in code and menus built in code count as well.
#include "app_state_fixture.h"
#include "window_tour.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

#include <map>

using namespace vardelin::ui::test;

namespace {

// The captions seen so far in one window, or in one menu, by their key.
class Letters {
public:
    Letters(QString where, QStringList& clashes) : where_(std::move(where)), clashes_(clashes) {}

    void add(const QString& caption) {
        const QKeySequence key = QKeySequence::mnemonic(caption);
        if (key.isEmpty()) return;
        const auto [seen, added] = captions_.try_emplace(key[0].toCombined(), caption);
        if (!added)
            clashes_ << QString("%1: %2 on \"%3\" and \"%4\"")
                            .arg(where_, key.toString(), seen->second, caption);
    }

private:
    QString where_;
    QStringList& clashes_;
    std::map<int, QString> captions_;
};

void addMenu(const QString& window, QMenu* menu, QStringList& clashes) {
    Letters letters(window + " menu \"" + menu->title() + "\"", clashes);
    for (QAction* action : menu->actions())
        if (!action->isSeparator()) letters.add(action->text());
    for (QMenu* submenu : menu->findChildren<QMenu*>(Qt::FindDirectChildrenOnly))
        addMenu(window, submenu, clashes);
}

// The controls below `parent` that answer an Alt letter, hidden ones too (they
// may be shown later); menus are checked on their own, other windows skipped.
void addControls(const QString& window, QWidget* parent, Letters& letters, QStringList& clashes) {
    for (QWidget* widget : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (auto* menu = qobject_cast<QMenu*>(widget)) {
            addMenu(window, menu, clashes);
            continue;
        }
        if (widget->isWindow()) continue;
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            letters.add(button->text());
        } else if (auto* label = qobject_cast<QLabel*>(widget)) {
            // A label's letter gives the focus to its buddy; without one it
            // does nothing.
            if (label->buddy()) letters.add(label->text());
        } else if (auto* box = qobject_cast<QGroupBox*>(widget)) {
            letters.add(box->title());
        } else if (auto* tabs = qobject_cast<QTabBar*>(widget)) {
            for (int i = 0; i < tabs->count(); ++i) letters.add(tabs->tabText(i));
        } else if (auto* bar = qobject_cast<QMenuBar*>(widget)) {
            for (QAction* action : bar->actions()) letters.add(action->text());
        }
        addControls(window, widget, letters, clashes);
    }
}

// Each clash as "<window>: Alt+X on "<caption>" and "<caption>"".
QStringList acceleratorClashes(QWidget* window, const QString& name) {
    QStringList clashes;
    Letters letters(name, clashes);
    addControls(name, window, letters, clashes);
    return clashes;
}

// "vardelin::ui::OpenEntityWindow" -> "open_entity_window", the name of its form.
QString formName(const QWidget* window) {
    QString name = QString::fromLatin1(window->metaObject()->className()).section("::", -1);
    name.replace(QRegularExpression("(?!^)([A-Z])"), "_\\1");
    return name.toLower();
}

} // namespace

class KeyboardAcceleratorsTest : public AppStateFixture {
    Q_OBJECT
private slots:
    void theCheckFindsEveryKindOfClash() {
        QDialog window;
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(new QPushButton("&OK"));
        layout->addWidget(new QCheckBox("&Optional Data Input"));
        auto* name = new QLabel("&Name");
        name->setBuddy(new QLineEdit);
        layout->addWidget(name);
        layout->addWidget(name->buddy());
        auto* frame = new QGroupBox("&Notes");
        new QVBoxLayout(frame);
        frame->layout()->addWidget(new QRadioButton("&Total"));
        layout->addWidget(frame);
        auto* tabs = new QTabWidget;
        tabs->addTab(new QWidget, "&Tax");
        layout->addWidget(tabs);
        layout->addWidget(new QLabel("&Unlinked")); // no buddy: no letter
        layout->addWidget(new QPushButton("&Update"));
        layout->addWidget(new QPushButton("Tax && Book")); // no letter
        layout->addWidget(new QPushButton("&Book"));
        auto* bar = new QMenuBar(&window);
        QMenu* file = bar->addMenu("&File");
        file->addAction("&Save");
        file->addAction("&OK"); // a menu's letters are its own
        file->addMenu("&More")->addAction("&Save");
        file->addAction("&Send");
        layout->addWidget(new QPushButton("&Find"));

        QCOMPARE(acceleratorClashes(&window, "w"),
                 QStringList({R"(w: Alt+O on "&OK" and "&Optional Data Input")",
                              R"(w: Alt+N on "&Name" and "&Notes")",
                              R"(w: Alt+T on "&Total" and "&Tax")",
                              R"(w menu "&File": Alt+S on "&Save" and "&Send")",
                              R"(w: Alt+F on "&File" and "&Find")"}));
    }

    void noWindowOfTheProgramHasTwoCaptionsOnOneLetter() {
        QStringList problems;
        QSet<QString> built;
        QVERIFY(tourEveryWindow(*state, messages, [&](QWidget* window, const QString& name) {
            built << formName(window);
            problems << acceleratorClashes(window, name);
        }));
        // A new window the tour does not build would go unchecked.
        for (const QString& form : QString(VARDELIN_WINDOW_FORMS).split(','))
            if (!built.contains(form)) problems << "the window tour builds no " + form;
        QVERIFY2(problems.isEmpty(), qPrintable("\n" + problems.join('\n')));
    }
};

QTEST_MAIN(KeyboardAcceleratorsTest)
#include "keyboard_accelerators_test.moc"
