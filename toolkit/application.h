// The application object: starts the platform, creates the forms, runs the
// message loop and shows errors in an error box titled with the
// application's title.
#pragma once

#include "forms.h"
#include "types.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TApplication : public TObject {
public:
    TApplication();
    ~TApplication() override;

    // Starts the windowing system. Command-line arguments are not taken.
    void Initialize(const char* programPath);

    // Creates a form owned by the application and stores it in reference;
    // the first form created is the main form.
    template <class Form>
    void CreateForm(Form*& reference)
    {
        auto form = std::make_unique<Form>(this);
        reference = form.get();
        if (!mainForm_)
            mainForm_ = form.get();
        forms_.push_back(std::move(form));
    }

    // Shows the main form and dispatches events until it closes. Where the
    // platform's loop cannot block (a web page), it returns to the platform
    // and never comes back here.
    void Run();
    // Destroys the forms, then the windowing system's connection.
    void Finalize();

    // The executable's file name up to its first dot, every letter after
    // the first in lower case.
    const std::string& Title() const { return title_; }
    TForm* MainForm() const { return mainForm_; }

    // An error box with the message. When OnException is set, it is handed
    // the error instead.
    void ShowException(const Exception& error);
    std::function<void(const Exception&)> OnException;

    struct Impl;

private:
    void StartPlatform(const char* programPath);
    void ShowErrorBox(const std::string& message);
    void StopPlatform();

    std::unique_ptr<Impl> impl_;
    std::vector<std::unique_ptr<TForm>> forms_;
    TForm* mainForm_ = nullptr;
    std::string title_;
    friend struct TBackendAccess;
};

extern TApplication* Application;

// The application title rule applied to a path.
std::string ApplicationTitleFor(const std::string& programPath);
