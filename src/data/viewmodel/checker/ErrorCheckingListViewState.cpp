#include "data/viewmodel/checker/ErrorCheckingListViewState.h"

#include "platform/IStateSaver.h"
#include "platform/IStateSaverFactory.h"

namespace vanrik {

ErrorCheckingListViewState::ErrorCheckingListViewState(const std::shared_ptr<IStateSaverFactory>& stateSavers)
{
    if (stateSavers)
        m_saver = stateSavers->Create(QString::fromLatin1(kStateKey));
}

void ErrorCheckingListViewState::RestoreState()
{
    if (m_restored)
        return;
    m_restored = true;
    if (!m_saver)
        return;
    const QString name = QString::fromLatin1(ZenModeProperty);
    try {
        m_saver->LoadProperty<bool>([this](bool value) { SetZenMode(value); }, name);
    } catch (...) {
        // A value of the wrong kind is dropped below like any other.
    }
    m_saver->RemoveProperty(name);
}

void ErrorCheckingListViewState::SaveState()
{
    if (m_saver)
        m_saver->SaveProperty(m_zenMode, QString::fromLatin1(ZenModeProperty));
}

} // namespace vanrik
