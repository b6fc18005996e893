#pragma once
#include <optional>
#include <unordered_map>
#include <vector>

#include "model/ConfigErrorData.h"
#include "model/ErrorSaveData.h"
#include "model/RTErrorData.h"
#include "platform/core/Ref.h"

class ErrorControl;
class IErrorControlRemoveListener;

// The server's open errors: draws error kinds, converts saved errors to live ones, keeps the total score of
// the open windows and opens each error's window on the desk panel. It decides nothing about time or saving.
class ServerErrorManager {
public:
    // The sum of the scores added and not yet removed.
    int totalErrorScore = 0;

    // Some error window is open.
    bool hasError() const { return !_curErrorControls.empty(); }
    // The open windows in the order they were made (those already destroyed are left out).
    std::vector<ErrorControl*> ErrorControls() const;

    // A kind drawn uniformly from 1 to ConfigGlobal::totalErrors.
    RTErrorData CreateRandErrorData();
    // That kind with its score, at (0, 0).
    RTErrorData CreateErrorData(int id);
    // The saved error with the score its kind has now.
    RTErrorData ErrorSaveDataToRuntimeData(const ErrorSaveData& errorSaveData);
    // The kind "ErrorData/" + id, loaded once; nullopt (remembered too) when there is no such asset.
    const std::optional<ConfigErrorData>& GetConfigErrorData(int id);
    // Whether the kind has an asset.
    bool HasKind(int id) { return GetConfigErrorData(id).has_value(); }

    // Adds the score; true when the total is now above ConfigGlobal::blueScreenScore (the score stays).
    bool ApplyErrorDataCheckBlueScreen(const RTErrorData& rtErrorData);
    // The total is above the threshold.
    bool IsBlueScreen() const;

    // The kind's window on the desk panel at a random spot, told to report to removeListener, and listed;
    // the total is not changed. nullptr, with one error line, when the kind or its window can't be made.
    ErrorControl* LoadErrorWindow(const RTErrorData& rtErrorData,
                                  IErrorControlRemoveListener* removeListener);
    // Forgets the window and takes its score off the total (the window has destroyed itself).
    void RemoveError(ErrorControl* errorControl);
    // Destroys every window without telling anyone; the total stays.
    void DestroyErrors();
    // DestroyErrors, then the total is 0.
    void Reset();
    void StartServer() { totalErrorScore = 0; }
    void SetAllErrorWindowsButtonsEnable(bool enable);

    // How many kinds have been looked up (each asset is read once).
    size_t LoadedKindCount() const { return _loadedConfigErrorData.size(); }

private:
    std::vector<platform::Ref<ErrorControl>> _curErrorControls;
    std::unordered_map<int, std::optional<ConfigErrorData>> _loadedConfigErrorData;
};
