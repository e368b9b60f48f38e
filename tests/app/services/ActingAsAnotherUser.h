#pragma once

#include <QFile>
#include <sys/fsuid.h>
#include <unistd.h>

namespace vanrik::test {

// The file system sees this thread as another user while it lives, when the tests run as root (who may write
// anywhere); for any other user the modes of the files apply as they are.
class ActingAsAnotherUser
{
public:
    static constexpr uid_t kNobody = 65534;
    ActingAsAnotherUser()
    {
        if (::geteuid() != 0)
            return;
        ::setfsgid(kNobody);
        ::setfsuid(kNobody);
        m_switched = true;
    }
    ~ActingAsAnotherUser()
    {
        if (!m_switched)
            return;
        ::setfsuid(0);
        ::setfsgid(0);
    }
    // Gives the file to the acting user.
    static bool own(const QString& path)
    {
        return ::geteuid() != 0 || ::chown(QFile::encodeName(path).constData(), kNobody, kNobody) == 0;
    }

private:
    bool m_switched = false;
};

} // namespace vanrik::test
