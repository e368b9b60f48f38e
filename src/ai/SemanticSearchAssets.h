#pragma once

#include <QString>

namespace vanrik {

// Where the search by meaning finds its model: "Data/Vanrik.AI/{tokenizer.json,model.onnx}" among the assets
// beside the executable, and the embedding runtime's library beside the executable. None of them ships; without
// any one of them the search stays off.
struct SemanticSearchAssets
{
    static constexpr const char* kTokenizerFileName = "tokenizer.json";
    static constexpr const char* kModelFileName = "model.onnx";

    QString AssetDirectory;
    QString RuntimeLibraryPath;

    // The program's own folder.
    static SemanticSearchAssets Default();
    // The folders as they lie under a program folder.
    static SemanticSearchAssets InProgramFolder(const QString& programFolder);

    QString TokenizerPath() const;
    QString ModelPath() const;
    // Both model files and the runtime library are present.
    bool Exist() const;
};

} // namespace vanrik
