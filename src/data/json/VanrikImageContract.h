#pragma once

#include "data/json/JsonElement.h"
#include "data/json/JsonWriter.h"
#include "data/model/VanrikImage.h"

namespace vanrik {

// An image as {"RawData":"<Base64 of the encoded bytes>"}; a missing image is null.
class VanrikImageContract
{
public:
    static void write(JsonWriter& writer, const VanrikImagePtr& value);
    // null gives no image, and so does an object without "RawData": an image without data could never be
    // written again. "RawData": null, or text that is not Base64: FormatError.
    static VanrikImagePtr read(const JsonElement& element);
};

} // namespace vanrik
