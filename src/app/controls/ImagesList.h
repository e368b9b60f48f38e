#pragma once

#include "data/model/Attachment.h"

#include <QCoroTask>
#include <QWidget>
#include <memory>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;

namespace vanrik {

class IAttachmentRepository;
class ISelectable;

// The image attachments of one element, zone, system or plan flag as pictures: add one from a file, delete the
// chosen one (kept in the file as deleted) and restore the last deleted.
class ImagesList : public QWidget
{
    Q_OBJECT
public:
    explicit ImagesList(QWidget* parent = nullptr);
    ~ImagesList() override;

    const std::shared_ptr<ISelectable>& Target() const noexcept { return m_target; }
    void SetTarget(std::shared_ptr<ISelectable> target);
    void SetReadOnly(bool value);

    QListWidget* List() const { return m_list; }
    QPushButton* AddButton() const { return m_add; }
    QPushButton* DeleteButton() const { return m_delete; }
    QPushButton* RestoreButton() const { return m_restore; }

    QCoro::Task<void> Reload();
    // Stores the bytes as a new image of the target; the first image becomes the primary one.
    QCoro::Task<void> AddImage(QByteArray bytes, QString fileName, QString mimeType);
    void DeleteSelected();
    void RestoreLastDeleted();

private:
    QCoro::Task<void> pickAndAdd();
    QCoro::Task<void> rebuild();
    void refreshButtons();

    std::shared_ptr<IAttachmentRepository> m_attachments;
    std::shared_ptr<ISelectable> m_target;
    std::vector<AttachmentPtr> m_items;
    bool m_readOnly = false;
    QListWidget* m_list = nullptr;
    QLabel* m_empty = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_restore = nullptr;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace vanrik
