#pragma once
#include <vector>

#include "model/ConfigErrorData.h"
#include "model/RTErrorData.h"
#include "platform/core/Ref.h"

class ErrorControl;
class IErrorControlRemoveListener;

// A set of open error windows on the desk panel and the scores they carry. Where the kinds come from is
// the subclass's: the server reads them from their assets, a BugRush game from its mode's list.
class ErrorWindowSet {
public:
    // The open score: raised by ApplyErrorDataCheckBlueScreen, lowered by every removed window.
    int totalErrorScore = 0;
    // The score of the removed (answered) windows.
    int totalSolvedErrorScore = 0;

    // Some window is open.
    bool hasError() const;
    // The open windows in the order they were made (those already destroyed are left out).
    std::vector<ErrorControl*> ErrorControls() const;

    // The error of that kind with its score (0 when there is no such kind), at (0, 0).
    RTErrorData CreateErrorData(int id);
    // An error of a kind drawn at random.
    RTErrorData CreateRandErrorData();
    // Adds the score; true when the open score is now above ConfigGlobal::blueScreenScore (the score stays).
    bool ApplyErrorDataCheckBlueScreen(const RTErrorData& rtErrorData);
    // The open score is above the threshold.
    bool IsBlueScreen() const;

    // The kind's window as the last child of the desk panel, told to report to removeListener, at a random
    // spot when randPos (else where it was attached), and listed; the scores are not changed. nullptr when
    // the kind or its window can't be made (logged).
    ErrorControl* LoadErrorWindow(const RTErrorData& rtErrorData, IErrorControlRemoveListener* removeListener,
                                  bool randPos = true);
    // Forgets the window (if listed) and moves its score from the open to the solved total.
    void RemoveError(ErrorControl* errorControl);
    // Destroys every listed window without telling anyone and empties the list; the scores stay.
    void DestroyErrors();
    void SetAllErrorWindowsButtonsEnable(bool enable);

protected:
    ErrorWindowSet() = default;
    virtual ~ErrorWindowSet() = default;
    ErrorWindowSet(const ErrorWindowSet&) = default;
    ErrorWindowSet& operator=(const ErrorWindowSet&) = default;

    // The kind with that id, or nullptr when there is none (a source may log why).
    virtual const ConfigErrorData* Kind(int id) = 0;
    // A kind id drawn at random.
    virtual int RandomKindId() = 0;
    // A window was asked for a kind that does not exist.
    virtual void LogMissingWindowKind(int) {}

private:
    std::vector<platform::Ref<ErrorControl>> _curErrorControls;
};
