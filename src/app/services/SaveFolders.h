#pragma once

#include <QHash>
#include <QString>

namespace vanrik {

// Where save dialogs start. Exports of the open project start in the project's folder, and once a kind of file
// (by its extension) has been saved elsewhere, in the folder it was saved to last; one per open project.
class SaveFolders
{
public:
    // `projectPath`: the open project's file; empty when there is none.
    explicit SaveFolders(QString projectPath);

    // The folder to start an export of files with this extension (".ods") in.
    QString ForExport(const QString& extension) const;
    // A file has been saved: its folder is the start of the next save of its kind.
    void Saved(const QString& path);

    // The user's documents folder, made when it is missing (a fresh account has none); the home folder when it
    // cannot be made.
    static QString Documents();

private:
    QString m_projectFolder;
    QHash<QString, QString> m_lastByKind;
};

} // namespace vanrik
