#pragma once

#include "utility/NText.h"

#include "data/model/VanrikImage.h"
#include "data/service/IImageResourceHelper.h"

#include <QFile>
#include <QImage>
#include <memory>
#include <optional>

namespace vanrik {

// Whether a decode size counts physical pixels or device-independent ones.
enum class DecodePixelType : int { Physical = 0, Logical = 1 };

// The program's own pictures under "Images" beside the executable.
class ImageResourceHelper
{
public:
    // A null image for a blank name or a name that is not a plain file name (names come from project files and
    // catalogues: they never reach outside the folder). A postfix goes before the extension ("a-dark.png").
    // Through the cache, each name that reads is read once per process; otherwise, and for a file that cannot be
    // read or decoded, the picture is decoded at the decode size when one is given, and not kept.
    static QImage FindResource(const NText& name, const NText& postfix, std::optional<int> decodeSize,
                               DecodePixelType decodePixelType, bool loadAsResource);
    // The packaged file of the name, open for reading; null for a name that is not a plain file name (it never
    // reaches outside the folder) and for a missing file.
    static std::unique_ptr<QFile> FindResourceAsStream(const NText& name);
    // The packaged file's bytes as they are stored; null as above.
    static VanrikImagePtr GetImageFromResource(const NText& name);
    // Forgets every picture the cache holds; the next request reads the file again.
    static void ClearCache();
    // The folder the pictures are read from; tests point it elsewhere.
    static void SetImagesFolder(const QString& folder);
    static QString ImagesFolder();
};

// The static helper as a service (a new object per request).
class ImageResourceHelperService : public IImageResourceHelper
{
public:
    QCoro::Task<VanrikImagePtr> GetImageFromResource(NText name) override;
};

} // namespace vanrik
