#pragma once

#include "utility/ObservableObject.h"

#include <QWidget>

class QLabel;

namespace vanrik {

class PaintedDrawing;

// The icon of a project document: the regular drawing or the Quillet one, optionally with a short text and
// the product logo on it.
class DocIcon : public QWidget, public ObservableObject
{
    Q_OBJECT

public:
    static constexpr QStringView ShowIconTextProperty = u"ShowIconText";

    explicit DocIcon(QWidget* parent = nullptr);
    ~DocIcon() override;

    bool IsQuillet() const { return m_isQuillet; }
    void SetIsQuillet(bool value);
    QString IconText() const { return m_iconText; }
    void SetIconText(const QString& value);
    bool ShowVanrikLogo() const { return m_showLogo; }
    void SetShowVanrikLogo(bool value);
    bool ShowIconText() const { return !m_iconText.isEmpty(); }

    QSize sizeHint() const override { return QSize(48, 64); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh(const QString& name);

    bool m_isQuillet = false;
    QString m_iconText;
    bool m_showLogo = true;
    PaintedDrawing* m_quilletPage = nullptr;
    PaintedDrawing* m_quilletBand = nullptr;
    PaintedDrawing* m_regular = nullptr;
    QWidget* m_textArea = nullptr;
    QLabel* m_text = nullptr;
    PaintedDrawing* m_logo = nullptr;
    ScopedConnection m_selfConnection;
};

} // namespace vanrik
