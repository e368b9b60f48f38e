#pragma once

#include "app/views/Page.h"

class QLabel;
class QPushButton;

namespace vanrik {

// The page a finished export or import shows: a short text and the button that closes the window.
class ExportSuccess : public Page
{
    Q_OBJECT
public:
    explicit ExportSuccess(QWidget* parent = nullptr);

    QLabel* Text() const { return m_text; }
    QPushButton* CloseButton() const { return m_close; }

private:
    QLabel* m_text;
    QPushButton* m_close;
};

} // namespace vanrik
