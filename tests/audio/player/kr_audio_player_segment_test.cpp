// The play segment: its two ends keep each other in order, negative values
// become 0, and the legacy frame properties of older forms are read through
// the same writers and never written again.
#include <gtest/gtest.h>

#include <string>

#include "audio/player/kr_audio_player_segment.h"
#include "framework/components/rq_component.h"
#include "platform/classes/class_registry.h"
#include "platform/classes/custom_form.h"
#include "platform/classes/filer.h"
#include "platform/classes/typinfo.h"

using namespace platform;

namespace {

class TSegmentHolder : public TRQComponent {
    PLATFORM_CLASS(TSegmentHolder, TRQComponent)
public:
    explicit TSegmentHolder(TComponent* AOwner) : TRQComponent(AOwner), FSegment(new TKRAudioPlayerSegment(this, FLock))
    {}
    ~TSegmentHolder() override { delete FSegment; }
    TKRAudioPlayerSegment* PlaySegment() const { return FSegment; }
    void SetPlaySegment(TKRAudioPlayerSegment* AValue) { FSegment->Assign(AValue); }

    TKRAudioPlayerSegment* FSegment;
};

} // namespace

const TClassInfo& TSegmentHolder::StaticClassInfo()
{
    static const TClassInfo& info =
        TClassBuilder<TSegmentHolder>("TSegmentHolder")
            .Property("PlaySegment", &TSegmentHolder::PlaySegment, &TSegmentHolder::SetPlaySegment)
            .Build();
    return info;
}

namespace {

TEST(KRAudioPlayerSegment, EndsKeepEachOtherInOrder)
{
    TSegmentHolder holder(nullptr);
    TKRAudioPlayerSegment& s = *holder.PlaySegment();
    EXPECT_EQ(s.StartSample(), 0);
    EXPECT_EQ(s.StopSample(), 100);
    EXPECT_FALSE(s.Enabled());

    struct Step {
        bool start; // which end is written
        std::int64_t value;
        std::int64_t startAfter, stopAfter;
    };
    const Step steps[] = {
        {true, 50, 50, 100},    // inside: the stop stays
        {true, 400, 400, 400},  // above the stop: the stop is raised with it
        {false, 300, 300, 300}, // below the start: the start is lowered with it
        {false, -5, 0, 0},      // negative: 0, and the start follows
        {true, -1, 0, 0},       {false, 1000, 0, 1000}, {true, 1000, 1000, 1000},
    };
    for (const Step& st : steps) {
        if (st.start)
            s.SetStartSample(st.value);
        else
            s.SetStopSample(st.value);
        EXPECT_EQ(s.StartSample(), st.startAfter) << st.value;
        EXPECT_EQ(s.StopSample(), st.stopAfter) << st.value;
    }
}

TEST(KRAudioPlayerSegment, LegacyFramesAreReadAndNeverWritten)
{
    RegisterClasses<TSegmentHolder>();
    TCustomForm form(nullptr);
    ReadComponentFromText("object Form1: TCustomForm\n"
                          "  object Holder1: TSegmentHolder\n"
                          "    PlaySegment.StartFrame = 700\n"
                          "    PlaySegment.StopFrame = 600\n"
                          "    PlaySegment.Enabled = True\n"
                          "  end\n"
                          "end\n",
                          &form);
    auto* holder = dynamic_cast<TSegmentHolder*>(form.FindComponent("Holder1"));
    ASSERT_TRUE(holder);
    // Through the writers: the start raised the stop to 700, then the stop of
    // 600 lowered the start.
    EXPECT_EQ(holder->PlaySegment()->StartSample(), 600);
    EXPECT_EQ(holder->PlaySegment()->StopSample(), 600);
    EXPECT_TRUE(holder->PlaySegment()->Enabled());

    const std::string text = WriteComponentToText(&form);
    EXPECT_EQ(text.find("Frame"), std::string::npos) << text;
    EXPECT_NE(text.find("PlaySegment.StartSample = 600"), std::string::npos) << text;
    EXPECT_NE(text.find("PlaySegment.StopSample = 600"), std::string::npos) << text;
    EXPECT_NE(text.find("PlaySegment.Enabled = True"), std::string::npos) << text;

    // A fresh segment stores nothing: its stop is the default, and a start
    // without a declared default is stored only when not 0, by the class
    // library's rule for 64-bit integers.
    TSegmentHolder fresh(nullptr);
    fresh.SetName("Fresh");
    const std::string freshText = WriteComponentToText(&fresh);
    EXPECT_EQ(freshText.find("Sample"), std::string::npos) << freshText;
    EXPECT_EQ(freshText.find("Enabled"), std::string::npos) << freshText;
}

} // namespace
