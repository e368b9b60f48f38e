#pragma once

#include "uicomponents/datagrid/DataGridAutomationPeer.h"

#include <QString>

namespace vanrik {

class DataGridDetailsPresenter;

// The details area below a row's cells: a control of its own kind, not content (its content speaks for itself).
class DataGridDetailsPresenterAutomationPeer
{
public:
    explicit DataGridDetailsPresenterAutomationPeer(DataGridDetailsPresenter& presenter) : m_presenter(presenter) {}

    DataGridDetailsPresenter& Owner() const { return m_presenter; }
    static AutomationControlType ControlType() { return AutomationControlType::Custom; }
    static QString ClassName() { return QStringLiteral("DataGridDetailsPresenter"); }
    static bool IsContentElement() { return false; }
    static bool IsControlElement() { return true; }

private:
    DataGridDetailsPresenter& m_presenter;
};

} // namespace vanrik
