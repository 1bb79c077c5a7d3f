#pragma once
// TimeCounter: a countdown in days, hours, minutes and seconds to the next new
// year (local time), on four labels.
#include <string>

#include "engine/core/WallClock.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UILabel.h"

class TimeCounter : public qm::Component {
public:
    qm::Ref<qm::UILabel> dayText, hourText, minuteText, secondText;
    qm::WallClock::TimePoint newYear{};
    float timer = 0;

    /// "0" + n below 10, else n.
    static std::string Convert(int n);
    /// 1 January, 00:00 local time, of the year after `now`'s local date.
    static qm::WallClock::TimePoint NextNewYear(qm::WallClock::TimePoint now);

    void Start() override;
    void Update() override;
    static void Describe(qm::FieldTable<TimeCounter>& f);
};
