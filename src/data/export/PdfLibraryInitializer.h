#pragma once

namespace vanrik {

// One-time font setup of the PDF writers.
class PdfLibraryInitializer
{
public:
    // Once per process; later calls return at once. "Arial" is drawn with its metric twin Liberation Sans.
    static void EnsureInitialized();
};

} // namespace vanrik
