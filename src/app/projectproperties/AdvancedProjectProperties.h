#pragma once

#include "app/navigation/Page.h"
#include "utility/Signal.h"

#include <QCoroTask>
#include <memory>

class QLabel;
class QPushButton;

namespace vanrik {

class AdvancedProjectPropertiesVM;
class CreateBackup;
class IMessageBoxService;
class ProgressRing;

// Deleting or resetting all connections of the project, each behind a backup of its own section and a
// confirmation.
class AdvancedProjectProperties : public Page
{
    Q_OBJECT
public:
    explicit AdvancedProjectProperties(QWidget* parent = nullptr);
    ~AdvancedProjectProperties() override;

    AdvancedProjectPropertiesVM* Model() const { return m_vm.get(); }
    CreateBackup* ResetBackup() const { return m_resetBackup; }
    CreateBackup* DeleteBackup() const { return m_deleteBackup; }
    QPushButton* ResetButton() const { return m_resetButton; }
    QPushButton* DeleteButton() const { return m_deleteButton; }
    QLabel* InfoBar() const { return m_infoBar; }

    QCoro::Task<void> DeleteClicked();
    QCoro::Task<void> ResetClicked();

private:
    void refresh();
    void showSuccess(const QString& message);
    // Asks, runs the operation when the answer is OK, then reports its success.
    QCoro::Task<void> confirmThenRun(QString message, QString title, QString primary,
                                     QCoro::Task<void> (AdvancedProjectPropertiesVM::*operation)(), QString success);

    std::shared_ptr<AdvancedProjectPropertiesVM> m_vm;
    std::shared_ptr<IMessageBoxService> m_messages;
    CreateBackup* m_resetBackup = nullptr;
    CreateBackup* m_deleteBackup = nullptr;
    QPushButton* m_resetButton = nullptr;
    QPushButton* m_deleteButton = nullptr;
    ProgressRing* m_resetRing = nullptr;
    ProgressRing* m_deleteRing = nullptr;
    QLabel* m_infoBar = nullptr;
    ScopedConnection m_vmChanged;
    ScopedConnection m_resetBackupChanged;
    ScopedConnection m_deleteBackupChanged;
};

} // namespace vanrik
