#pragma once

#include "utility/ObservableObject.h"

#include <QAbstractButton>
#include <QBrush>
#include <QList>
#include <QPointer>
#include <QWidget>

namespace vanrik {

class BrandBackground;
class ButtonRow;

// A framed box of the start view: one piece of content with a row of buttons below it, optionally over the
// brand background.
class ProjectViewInfoBox : public QWidget, public ObservableObject
{
    Q_OBJECT

public:
    static constexpr QStringView ShowBrandBackgroundProperty = u"ShowBrandBackground";

    explicit ProjectViewInfoBox(QWidget* parent = nullptr);
    ~ProjectViewInfoBox() override;

    QWidget* MainContent() const { return m_content; }
    void SetMainContent(QWidget* content);
    // The box's own list; buttons added to it before the box is first shown appear in the row.
    QList<QAbstractButton*>& Buttons() { return m_buttons; }
    void SetButtons(const QList<QAbstractButton*>& buttons);
    bool ShowBrandBackground() const { return m_showBrand; }
    void SetShowBrandBackground(bool value);
    QBrush Background() const { return m_background; }
    void SetBackground(const QBrush& brush);
    // The frame's own background when its user sets none.
    static QBrush DefaultBackground(const QPalette& palette);

    vanrik::BrandBackground* BrandBackgroundWidget() const { return m_brand; }
    ButtonRow* ButtonRowWidget() const { return m_row; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh(const QString& name);

    QPointer<QWidget> m_content;
    QList<QAbstractButton*> m_buttons;
    bool m_showBrand = false;
    QBrush m_background;
    bool m_loaded = false;
    vanrik::BrandBackground* m_brand = nullptr;
    QWidget* m_contentHost = nullptr;
    ButtonRow* m_row = nullptr;
    ScopedConnection m_selfConnection;
};

} // namespace vanrik
