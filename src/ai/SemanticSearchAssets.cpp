#include "ai/SemanticSearchAssets.h"

#include "ai/OrtRuntime.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace vanrik {

SemanticSearchAssets SemanticSearchAssets::Default()
{
    return InProgramFolder(QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath());
}

SemanticSearchAssets SemanticSearchAssets::InProgramFolder(const QString& programFolder)
{
    const QDir folder(programFolder);
    return {folder.filePath(QStringLiteral("Data/Vanrik.AI")), folder.filePath(QString::fromLatin1(OrtRuntime::kLibraryName))};
}

QString SemanticSearchAssets::TokenizerPath() const
{
    return QDir(AssetDirectory).filePath(QString::fromLatin1(kTokenizerFileName));
}

QString SemanticSearchAssets::ModelPath() const
{
    return QDir(AssetDirectory).filePath(QString::fromLatin1(kModelFileName));
}

bool SemanticSearchAssets::Exist() const
{
    return QFileInfo(TokenizerPath()).isFile() && QFileInfo(ModelPath()).isFile() && QFileInfo(RuntimeLibraryPath).isFile();
}

} // namespace vanrik
