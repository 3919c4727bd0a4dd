#pragma once

#include "plugin/MidiInputPlayer.h"
#include "plugin/Progression.h"

#include <juce_core/juce_core.h>

#include <array>
#include <bitset>
#include <deque>
#include <functional>

namespace zuvi
{

/** Turns the chords a musician plays into slots of the progression: what the page's "Capture"
    switch does while it is on.

    Every chord that starts sounding, from the window or from the keys of the MIDI input, is told
    with its notes, channel, velocity and the time it started (chordStarted()), and again when it
    stops (chordStopped()). A chord held for at least a quarter of a beat becomes a slot with its
    notes, channel and velocity, its length the time it was held in beats of the tempo that counts
    when it stops (the host's when it tells one, else the page's), rounded to the nearest of
    Progression::lengthChoices; a shorter one is left out. Slots come out through onCaptured in the
    order their chords started, each as soon as it and every chord that started before it have
    stopped. A captured slot keeps notes only (no panel chord).

    Holders are told apart by a number of the caller's choice (windowSource, keySource()); a holder
    that starts a chord while its last is still under way stops that one first. Times are seconds
    on any clock, as long as a chord's start and stop are on the same one.

    The keys of the MIDI input come as MidiInputPlayer::HeldKeyEvent (keyEvent()), whose times are
    those of their samples:
    - in Chord, Triads and Sevenths each key's chord is a chord (a key whose chord has no note is
      none);
    - in Thru the notes held on one channel are the chord when they read as one (ChordDetector:
      a chord or a slash chord). The candidate is every note held on the channel that no captured
      chord has used yet; whenever it changes (a press, a release), the chord under way on that
      channel stops, and the candidate, when it reads as one chord, starts. So notes pressed one
      after another start the chord when the last arrives (the passing readings before it are too
      short to be kept), and a chord played over the one before (legato) starts when its own notes
      are in, while the notes of the chord before, already captured, are let go of without
      starting anything;
    - in Progression and Off keys start nothing (a progression's slot played again is no new
      chord); a key's release stops whatever its press started, whatever the choice now.

    Message thread.
*/
class ChordCapture
{
public:
    ChordCapture() = default;

    /** The shortest hold that is kept, in beats. */
    static constexpr double shortestBeats = 0.25;

    /** The holder number of the window's chord. */
    static constexpr int windowSource = 0;

    /** The holder number of a key of the MIDI input in the chord choices. */
    static int keySource (int inputChannel, int key) noexcept { return 1 + (inputChannel - 1) * 128 + key; }

    /** Told of every slot captured, in order. */
    std::function<void (const ProgressionSlot&)> onCaptured;

    //==============================================================================
    /** Capture on or off. Turning it off forgets the chords still sounding (what has stopped
        already comes out); turning it on captures the chords that start from then on. */
    void setCapturing (bool shouldCapture);
    bool isCapturing() const noexcept { return capturing; }

    /** The page's tempo in beats per minute: what counts when the host tells none. */
    void setPageTempo (double beatsPerMinute) noexcept;

    /** The host's tempo in beats per minute, or 0 when it tells none. */
    void setHostTempo (double beatsPerMinute) noexcept;

    /** The tempo that counts now: the host's when it tells one, else the page's. */
    double getTempo() const noexcept { return hostTempo > 0.0 ? hostTempo : pageTempo; }

    //==============================================================================
    /** A chord started sounding: its notes (as voiced), MIDI channel (1 .. 16) and velocity. */
    void chordStarted (int source, const juce::Array<int>& notes, int channel, int velocity, double timeSeconds);

    /** The holder's chord stopped sounding; nothing happens when it holds none. */
    void chordStopped (int source, double timeSeconds);

    /** A key of the MIDI input pressed or released, or all let go (see the class comment). */
    void keyEvent (const MidiInputPlayer::HeldKeyEvent& event);

    /** How many chords are under way or wait for one that started before them. */
    int getNumPending() const noexcept { return (int) pending.size(); }

private:
    struct Pending
    {
        int source = 0;
        ProgressionSlot slot;
        double startSeconds = 0.0;
        bool stopped = false, kept = false;
    };

    /** What is held on one channel in Thru. */
    struct ThruChannel
    {
        std::bitset<128> held, used;   // used: part of a captured chord
        std::array<juce::uint8, 128> velocities {};
        juce::Array<int> sounding;   // the notes of the chord under way; empty for none
    };

    static int thruSource (int channel) noexcept { return 1 + 16 * 128 + (channel - 1); }

    /** Stops the holder's chord under way; true when it was held long enough to be kept. */
    bool stopChord (int source, double timeSeconds);

    /** Stops every chord under way at the time. */
    void stopAll (double timeSeconds);

    void thruKeyEvent (const MidiInputPlayer::HeldKeyEvent& event);
    void handOutStopped();

    bool capturing = false;
    double pageTempo = 120.0, hostTempo = 0.0;
    std::deque<Pending> pending;   // in the order the chords started
    std::array<ThruChannel, 16> thru;

    JUCE_DECLARE_NON_COPYABLE (ChordCapture)
};

}   // namespace zuvi
