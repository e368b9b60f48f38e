#pragma once

#include "data/service/IUserRegion.h"
#include "utility/NText.h"

#include <QLocale>
#include <memory>
#include <optional>

namespace vanrik {

class IPolicySettingsService;

// The market this installation serves, "de-CH" or "de-DE". The administrator's policy "Region" decides first,
// then the value "Region" of the installation's configuration beside the program; when neither names one of the
// two regions, a system locale of Switzerland gives "de-CH" and any other "de-DE". Decided at the first ask and
// kept for the run: projects created later in the run must not get another region than the first.
class InstallationRegion final : public IUserRegion
{
public:
    static constexpr const char* kSwiss = "de-CH";
    static constexpr const char* kGerman = "de-DE";

    // configured: the configuration's value (LocalSecrets.Region); policies may be none.
    InstallationRegion(NText configured, std::shared_ptr<IPolicySettingsService> policies,
                       QLocale systemLocale = QLocale::system());

    QString Region() const override;

    // The rule itself; a value other than the two regions counts as not set.
    static QString Decide(const NText& policy, const NText& configured, const QLocale& systemLocale);

private:
    NText m_configured;
    std::shared_ptr<IPolicySettingsService> m_policies;
    QLocale m_systemLocale;
    mutable std::optional<QString> m_region;
};

} // namespace vanrik
