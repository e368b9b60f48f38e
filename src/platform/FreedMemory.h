#pragma once

namespace vanrik {

// Memory the program has freed stays with the allocator until it is told otherwise; after a large document goes,
// the system shall have it back.
class FreedMemory
{
public:
    // Hands the allocator's free pages back to the system; nothing where the allocator cannot.
    static void ReturnToSystem() noexcept;
};

} // namespace vanrik
