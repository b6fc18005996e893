#pragma once
#include <functional>
#include <string>

// The game's fixed list of analytics events; each composes its name and sends it through AnalyticsBase.
class Analytics {
public:
    static void NewUserStep(int step);
    static void EventAdsLoadInterstitial();
    static void EventAdsInterstitial(const std::string& pos);
    static void EventAdsLoadRewarded();
    static void EventOutLink(const std::string& pos);
    // Sent only once the tutorial is over.
    static void EventMiniGameStartNew(const std::string& pos);
    // Sent only once the tutorial is over.
    static void EventMiniGameExit(const std::string& pos);
    static void EventMirrapix(const std::string& evt);
    static void EventMirrapixLevel(int level);
    static void EventServerErrorsClear();
    static void EventUserIssue(const std::string& evt);

    // Whether the tutorial is over; the tutorial manager answers this. Until one is set, the tutorial
    // counts as not over, so no mini-game event is sent.
    static inline std::function<bool()> tutorialOver;

private:
    static bool IsTutorialOver() { return tutorialOver && tutorialOver(); }
};
