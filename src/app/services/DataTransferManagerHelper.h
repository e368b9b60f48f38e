#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>

namespace vanrik {

// Offers a picture to other programs: here the clipboard, which gets the picture itself and a PNG file of
// the prepared name (for programs that take files). Active only while its page is attached.
class DataTransferManagerHelper
{
public:
    using PictureProvider = std::function<QCoro::Task<QByteArray>()>;

    DataTransferManagerHelper(PictureProvider provider, QString title, QString description, QString fileName);
    ~DataTransferManagerHelper();

    void Attach() { m_attached = true; }
    void Detach() { m_attached = false; }
    bool IsAttached() const { return m_attached; }
    const QString& Title() const { return m_title; }
    void SetTitle(QString title) { m_title = std::move(title); }
    const QString& Description() const { return m_description; }

    // Fetches the PNG and places it; false when detached or the picture could not be made.
    QCoro::Task<bool> ShowShareUI();

private:
    PictureProvider m_provider;
    QString m_title;
    QString m_description;
    QString m_fileName;
    bool m_attached = false;
    std::unique_ptr<QTemporaryDir> m_folder;
};

} // namespace vanrik
