// What a reader says for each control a keyboard reaches: the start page, the project page's command row,
// sidebar and find bar, the element properties window and the list window, in both interface languages. Each
// control has a name, and a combo box is named by its label, not by its choice.

#include "app/AppServices.h"
#include "app/lists/PropertiesTableWindowNavigation.h"
#include "app/project/MainMenu.h"
#include "app/project/Visual.h"
#include "app/shell/EndToEndSupport.h"
#include "app/shell/ProjectPageSupport.h"
#include "app/shell/ShellFixture.h"
#include "app/windows/AuxWindow.h"
#include "app/windows/AuxWindowInstanceManager.h"
#include "data/model/Sensor.h"
#include "data/service/ICreateElementService.h"
#include "data/service/IOpenDudazaWindowService.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <set>

using namespace vanrik;
using namespace vanrik::test;

namespace {

using AccessibleNamesTest = LanguageWalkTest;

void settle()
{
    for (int i = 0; i < 6; ++i)
        QApplication::processEvents();
}

QString describe(const QWidget* widget)
{
    QStringList path;
    for (const QWidget* w = widget; w; w = w->parentWidget())
        if (!w->objectName().isEmpty())
            path.prepend(w->objectName());
    QString text = QLatin1String(widget->metaObject()->className()) + u' ' + path.join(u'/');
    if (!widget->toolTip().isEmpty())
        text += QStringLiteral(" (tool tip \"%1\")").arg(widget->toolTip());
    return text;
}

// The controls of the window that Tab reaches as it is shown now, and what is wrong with their names.
void collectUnnamed(QWidget* window, std::set<QString>& problems)
{
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // A text field's buttons (clear, search mark) take no focus, yet a reader lists them as buttons.
        const bool fieldButton = qobject_cast<QToolButton*>(w) && qobject_cast<QLineEdit*>(w->parentWidget())
            && w->parentWidget()->isVisibleTo(window);
        const bool reached = w->isVisibleTo(window) && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy();
        if (!fieldButton && !reached)
            continue;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(w);
        const QString name = accessible ? accessible->text(QAccessible::Name).trimmed() : QString();
        auto* combo = qobject_cast<QComboBox*>(w);
        if (name.isEmpty())
            problems.insert(describe(w) + QStringLiteral(" has no name"));
        else if (combo && !combo->currentText().isEmpty() && name == combo->currentText())
            problems.insert(describe(w) + QStringLiteral(" is named by its choice \"%1\"").arg(name));
    }
}

// As above, on every tab of the window's tab views.
QString unnamed(QWidget* window)
{
    settle();
    std::set<QString> problems;
    collectUnnamed(window, problems);
    for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
        const int current = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            settle();
            collectUnnamed(window, problems);
        }
        tabs->setCurrentIndex(current);
    }
    QStringList lines(problems.begin(), problems.end());
    return lines.join(u'\n');
}

} // namespace

TEST_P(AccessibleNamesTest, EveryControlTheKeyboardReachesHasAName)
{
    InterfaceLanguage language(GetParam());
    ShellFixture f;
    f.create();
    f.skipFirstRun();
    f.settings()->Set(QStringLiteral("NewProjectGuideDisabled"), true);
    f.launch();
    f.window()->resize(1400, 900);
    f.window()->show();
    EXPECT_EQ(unnamed(f.window()).toStdString(), "") << "start page";

    const QString path = f.xdg.file(QStringLiteral("Namen.vanrik"));
    Visual* page = openThroughTheStartPage(f, path, true);
    ASSERT_TRUE(page && page->IsProjectOpen());
    auto floor = AppServices::Require<IFloorRepository>()->AllFloors().first();
    auto types = AppServices::Require<IElementTypeRepository>();
    auto sensor = runSync(AppServices::Require<ICreateElementService>()->AddElement(
        QVector2D(200, 200), types->Sensortypes().toVector().front(), floor));
    sensor->setNumber(QStringLiteral("M-1"));
    // With a term in the find field, which shows its clear button.
    auto* find = page->findChild<QLineEdit*>(QStringLiteral("FindBox"));
    ASSERT_TRUE(find);
    find->setText(QStringLiteral("M-1"));
    settle();
    EXPECT_EQ(unnamed(f.window()).toStdString(), "") << "project page";

    auto instances = AppServices::Require<AuxWindowInstanceManager>();
    runSync(AppServices::Require<IOpenDudazaWindowService>()->OpenElementPropertiesPage(sensor, std::nullopt, nullptr));
    ASSERT_TRUE(QTest::qWaitFor([&] { return instances->ElementWindow(*sensor->PlanElementId()) != nullptr; }, 5000));
    EXPECT_EQ(unnamed(instances->ElementWindow(*sensor->PlanElementId())).toStdString(), "") << "element properties window";

    QAction* sensors = page->Menu()->findChild<QAction*>(QStringLiteral("SensorList"));
    ASSERT_TRUE(sensors);
    sensors->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return instances->WindowOfKind(WindowKind::List) != nullptr; }, 5000));
    EXPECT_EQ(unnamed(instances->WindowOfKind(WindowKind::List)).toStdString(), "") << "list window";
}

INSTANTIATE_TEST_SUITE_P(Languages, AccessibleNamesTest, ::testing::Values(QLocale::German, QLocale::English),
                         languageName);
