#pragma once

/// Which first-time tutorial a tutorial trigger on the track asks for.
enum class TutorialTriggerType { CORNER = 0, BOOST = 1, LANDING = 2 };
