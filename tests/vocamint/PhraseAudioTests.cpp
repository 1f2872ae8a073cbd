#include "FakeAudio.h"
#include "TestSound.h"
#include "vocamint/Phrase.h"

#include <gtest/gtest.h>

#include <deque>

namespace phrase_audio_tests {

using namespace test_sound;

// The owner: the messages it received, in order.
class MessageLog : public MessageTarget {
public:
    void OnUserMessage(unsigned message, std::intptr_t) override { messages.push_back(message); }
    std::vector<unsigned> Take()
    {
        DrainPostedCalls();
        return std::exchange(messages, {});
    }
    std::vector<unsigned> messages;
};

using FakeAudio = test_audio::FakeAudio;

class PhraseAudio : public ::testing::Test {
protected:
    void SetUp() override
    {
        DrainPostedCalls();
        SetAudioBackend(&m_audio);
        SetWaveErrorHook([this](MessageTarget* owner, const std::string& text) {
            EXPECT_EQ(owner, &m_owner);
            m_errors.push_back(text);
        });
    }
    void TearDown() override
    {
        SetAudioBackend(nullptr);
        SetWaveErrorHook(nullptr);
        DrainPostedCalls();
    }
    void GiveSamples(std::size_t count)
    {
        Samples samples;
        AppendTone(samples, count, 60);
        m_phrase.SetRawSamples(samples);
        m_phrase.ApplyOptimizers();
        m_owner.Take();
    }

    FakeAudio m_audio;
    MessageLog m_owner;
    CPhrase m_phrase{&m_owner};
    std::vector<std::string> m_errors;
};

TEST_F(PhraseAudio, PlaybackQueuesTwoBuffersThenTheRestAndEndsWithStopped)
{
    GiveSamples(4500);
    ASSERT_TRUE(m_phrase.StartPlayback());
    EXPECT_EQ(m_audio.written, (std::vector<std::size_t>{2000, 2000}));
    EXPECT_FALSE(m_phrase.StartPlayback()) << "one device per phrase";
    EXPECT_EQ(m_owner.Take(), (std::vector<unsigned>{kPhraseChanged}));

    m_audio.PlayOneBuffer();
    EXPECT_EQ(m_audio.written.back(), 500u);
    EXPECT_EQ(m_owner.Take(), (std::vector<unsigned>{kPhraseChanged}));
    m_audio.PlayOneBuffer();
    EXPECT_TRUE(m_phrase.IsPlaying()) << "the last buffer is still playing";
    m_audio.PlayOneBuffer();
    EXPECT_FALSE(m_phrase.IsPlaying());
    EXPECT_EQ(m_owner.Take(), (std::vector<unsigned>{kPlaybackStopped}));
    EXPECT_EQ(m_phrase.GetPlayPosition(), 0);
}

TEST_F(PhraseAudio, PlaybackStartsAtThePlayPositionAndStopsOnRequest)
{
    GiveSamples(3000);
    m_phrase.SetPlayPosition(2500);
    EXPECT_EQ(m_phrase.GetStartPosition(), 2500);
    ASSERT_TRUE(m_phrase.StartPlayback());
    EXPECT_EQ(m_audio.written, (std::vector<std::size_t>{500}));
    m_phrase.SetPlayPosition(100);
    EXPECT_EQ(m_phrase.GetStartPosition(), 2500) << "the start follows only while closed";
    m_phrase.StopPlayback();
    EXPECT_EQ(m_audio.output, nullptr);
    EXPECT_EQ(m_owner.Take(), (std::vector<unsigned>{kPhraseChanged, kPlaybackStopped}));
}

TEST_F(PhraseAudio, EmptyPhrasesOpenNoDevice)
{
    m_phrase.Clear(true);
    EXPECT_TRUE(m_phrase.StartPlayback());
    EXPECT_EQ(m_owner.Take(), (std::vector<unsigned>{kPlaybackStopped}));
    m_phrase.Clear(false);
    EXPECT_FALSE(m_phrase.StartPlayback());
    EXPECT_TRUE(m_owner.Take().empty());
    EXPECT_TRUE(m_audio.written.empty());
}

TEST_F(PhraseAudio, RecordingStopsItselfAtTheLimit)
{
    ASSERT_TRUE(m_phrase.StartRecording());
    EXPECT_EQ(m_audio.input->buffers.size(), 2u);
    for (int i = 0; i < CPhrase::kRecordingLimit / CPhrase::kBufferSize && m_audio.input; ++i)
        m_audio.Record(CPhrase::kBufferSize);
    EXPECT_FALSE(m_phrase.IsRecording());
    EXPECT_EQ(m_phrase.GetRawSamples().size(), std::size_t(CPhrase::kRecordingLimit));
    const auto messages = m_owner.Take();
    EXPECT_EQ(messages.back(), kRecordingClosed);
    EXPECT_EQ(std::count(messages.begin(), messages.end(), kRecordingClosed), 1);
    EXPECT_TRUE(m_phrase.IsLoaded());
}

TEST_F(PhraseAudio, StopKeepsThePartlyFilledBufferAndARecordingCanBeApplied)
{
    ASSERT_TRUE(m_phrase.StartRecording());
    m_audio.Record(2000);
    m_audio.Record(700);
    m_phrase.StopRecording();
    m_audio.DeliverReturned();
    EXPECT_FALSE(m_phrase.IsRecording());
    EXPECT_EQ(m_phrase.GetRawSamples().size(), 2700u);
    EXPECT_EQ(m_phrase.GetRecordedBytes(), 0);
    EXPECT_EQ(m_owner.Take().back(), kRecordingClosed);
    m_phrase.ApplyOptimizers();
    EXPECT_EQ(m_phrase.GetWaveSize(), 2700u + 44);
}

TEST_F(PhraseAudio, ARefusedFormatShowsItsTextAndStaysIdle)
{
    m_audio.refusal = "The format is not supported.";
    GiveSamples(100);
    EXPECT_FALSE(m_phrase.StartPlayback());
    EXPECT_FALSE(m_phrase.StartRecording());
    EXPECT_EQ(m_errors, (std::vector<std::string>(2, m_audio.refusal)));
    EXPECT_FALSE(m_phrase.IsPlaying());
    EXPECT_FALSE(m_phrase.IsRecording());
    EXPECT_TRUE(m_owner.Take().empty());
}

TEST(PhraseMessages, AMessageToADestroyedTargetIsDropped)
{
    auto owner = std::make_unique<MessageLog>();
    PostUserMessage(owner.get(), kPhraseChanged);
    owner.reset();
    EXPECT_EQ(DrainPostedCalls(), 1);
}

TEST(PhraseCopy, TheCopyCarriesTheChainOfItsRecordsNotAChangedChain)
{
    CPhrase source;
    Samples samples;
    AppendTone(samples, 500, 30);
    source.SetRawSamples(samples);
    source.SetChain(std::make_unique<CSoundLevelOptimizer>(nullptr));
    source.ApplyOptimizers();
    source.SetName("/a.wav");
    source.SetChain(std::make_unique<CTopCutOptimizer>(nullptr, 1, 10, 0.5));

    CPhrase copy;
    copy.CopyFrom(source);
    EXPECT_EQ(copy.GetFinalSamples(), source.GetFinalSamples());
    EXPECT_EQ(copy.GetRawSamples(), source.GetRawSamples());
    EXPECT_EQ(copy.GetName(), "/a.wav");
    ASSERT_TRUE(copy.GetChain());
    EXPECT_EQ(copy.GetChain()->GetKind(), kSoundLevelKind);
    EXPECT_TRUE(std::ranges::equal(copy.GetRecords(), source.GetRecords()));
    DrainPostedCalls();
}

} // namespace phrase_audio_tests
