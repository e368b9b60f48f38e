#include "data/model/DefaultColorPalette.h"

namespace vanrik {

DefaultColorPalette::DefaultColorPalette()
{
    static const char* const kTexts[] = {
        "#F8A19F", "#822E1C", "#C4451C", "#FEAF16", "#85660D", "#F7E1A0", "#FBE426", "#90AD1C", "#AAF400",
        "#B5EFB5", "#16FF32", "#1CBE4F", "#1C8356", "#1CFFCE", "#7ED7D1", "#1C7F93", "#2ED9FF", "#66B0FF",
        "#3283FE", "#325A9B", "#BDCDFF", "#3B00FB", "#782AB6", "#AA0DFE", "#DEA0FD", "#683B79", "#D85FF7",
        "#FE00FA", "#B10DA1", "#FC1CBF", "#E4E1E3", "#C075A6", "#B00068", "#5A5156", "#FA0087", "#F6222E",
    };
    m_colors.reserve(std::size(kTexts));
    for (const char* text : kTexts)
        m_colors.append(VanrikColor::FromString(QString::fromLatin1(text), 255));
}

QList<VanrikColor> DefaultColorPalette::GetSemiTransparentColors() const
{
    QList<VanrikColor> result = m_colors;
    for (auto& c : result)
        c.A = 64;
    return result;
}

} // namespace vanrik
