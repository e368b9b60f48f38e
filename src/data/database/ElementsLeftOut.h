#pragma once

namespace vanrik {

// The plan elements a load of the project left out, by reason. They stay in the project file as they are.
struct ElementsLeftOut
{
    // Their element type is not in the project or could not be read.
    int TypeMissing = 0;
    // Their own row could not be read.
    int Unreadable = 0;

    int Total() const noexcept { return TypeMissing + Unreadable; }

    friend bool operator==(const ElementsLeftOut&, const ElementsLeftOut&) = default;
};

} // namespace vanrik
