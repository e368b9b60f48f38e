#pragma once

#include "app/navigation/Page.h"

namespace vanrik {

// The open-source components the program links, each with its licence; the button opens the complete
// notices file beside the program.
class Libraries : public Page
{
    Q_OBJECT
public:
    explicit Libraries(QWidget* parent = nullptr);
    ~Libraries() override;

    static QString NoticesFilePath();
    void OpenTextFile_Click();
};

} // namespace vanrik
