#include "app/navigation/FrameExtensions.h"

namespace vanrik {

NavigationOptions FrameExtensions::withTransition(std::optional<NavigationOptions> options,
                                                  std::optional<NavigationTransition> transition)
{
    NavigationOptions result = options.value_or(NavigationOptions{});
    if (transition)
        result.TransitionInfoOverride = transition;
    return result;
}

bool FrameExtensions::NavigateWithParameter(Frame* frame, const PageType& type, std::any parameter,
                                            std::optional<NavigationTransition> transition,
                                            std::optional<NavigationOptions> options)
{
    if (!parameter.has_value())
        return frame->Navigate(type);
    return frame->Navigate(type, std::move(parameter), withTransition(options, transition));
}

} // namespace vanrik
