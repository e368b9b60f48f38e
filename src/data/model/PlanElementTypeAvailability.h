#pragma once

namespace vanrik {

// In which kinds of project an element type is offered; the number is stored.
enum class PlanElementTypeAvailability : int { AllProjects = 0, QuilletOnly = 1, NotInQuillet = 2 };

} // namespace vanrik
