#pragma once

// What the end-to-end walks through the program's windows share: a planner's double click, pictures of what
// the planner sees with every text checked, and the run per interface language.

#include "app/controls/TextFit.h"
#include "data/model/PlanImages.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QLocale>
#include <QMouseEvent>
#include <QWidget>
#include <gtest/gtest.h>

namespace vanrik::test {

// What a planner's double click delivers: press, release, double click, release. A double click alone would leave
// the item that took it holding the scene's mouse grab, and the next click on the plan would go to that item.
inline void doubleClick(QWidget* viewport, QPoint at)
{
    const QPointF local(at);
    const QPointF global(viewport->mapToGlobal(at));
    const auto send = [&](QEvent::Type type, Qt::MouseButtons buttons) {
        QMouseEvent event(type, local, local, global, Qt::LeftButton, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &event);
    };
    send(QEvent::MouseButtonPress, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, Qt::NoButton);
    send(QEvent::MouseButtonDblClick, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, Qt::NoButton);
    QCoreApplication::processEvents();
}

// A plan as PNG bytes: outer walls and one inner wall.
inline QByteArray wallsPlan()
{
    QImage image(1600, 1000, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setPen(QPen(QColor(40, 40, 40), 12));
    p.drawRect(60, 60, 1480, 880);
    p.setPen(QPen(QColor(40, 40, 40), 6));
    p.drawLine(760, 60, 760, 940);
    p.end();
    return encodeImage(image);
}

// Every text of the window readable at its size; its picture as evidence/<name>.png.
inline void evidence(QWidget& window, const QString& name)
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    const QStringList problems = TextFit::Problems(window);
    EXPECT_TRUE(problems.isEmpty()) << name.toStdString() << " at " << window.width() << "x" << window.height() << ":\n"
                                    << problems.join(QLatin1Char('\n')).toStdString();
    QDir().mkpath(QStringLiteral("evidence"));
    EXPECT_TRUE(window.grab().save(QStringLiteral("evidence/%1.png").arg(name)));
}

// A walk run once per interface language; English pictures carry "-en".
class LanguageWalkTest : public ::testing::TestWithParam<QLocale::Language>
{
protected:
    QString name(const char* base) const
    {
        return QLatin1String(base) + (GetParam() == QLocale::English ? QStringLiteral("-en") : QString());
    }
};

inline std::string languageName(const ::testing::TestParamInfo<QLocale::Language>& info)
{
    return info.param == QLocale::English ? "English" : "German";
}

} // namespace vanrik::test
