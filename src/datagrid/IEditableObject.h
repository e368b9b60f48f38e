#pragma once

namespace vanrik {

// An item that brackets the changes of a row edit so that they can be committed or undone.
class IEditableObject
{
public:
    virtual ~IEditableObject() = default;
    virtual void BeginEdit() = 0;
    virtual void EndEdit() = 0;
    virtual void CancelEdit() = 0;
};

} // namespace vanrik
