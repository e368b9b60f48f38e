#pragma once

#include "app/navigation/Frame.h"

namespace vanrik {

// How every opener navigates a frame.
class FrameExtensions
{
public:
    // With a parameter: the given options (or the back stack enabled) and the transition as override.
    // Without one: the frame's defaults.
    static bool NavigateWithParameter(Frame* frame, const PageType& type, std::any parameter,
                                      std::optional<NavigationTransition> transition = std::nullopt,
                                      std::optional<NavigationOptions> options = std::nullopt);

    // Always with the options, the parameter being empty or not.
    template <typename T>
    static bool NavigateWithParameter(Frame* frame, std::any parameter,
                                      std::optional<NavigationTransition> transition = std::nullopt,
                                      std::optional<NavigationOptions> options = std::nullopt)
    {
        return frame->Navigate(PageType::Of<T>(), std::move(parameter), withTransition(options, transition));
    }

    template <typename T>
    static bool Navigate(Frame* frame, std::optional<NavigationTransition> transition = std::nullopt)
    {
        if (!transition)
            return frame->Navigate(PageType::Of<T>());
        return frame->Navigate(PageType::Of<T>(), {}, withTransition(std::nullopt, transition));
    }

private:
    static NavigationOptions withTransition(std::optional<NavigationOptions> options,
                                            std::optional<NavigationTransition> transition);
};

} // namespace vanrik
