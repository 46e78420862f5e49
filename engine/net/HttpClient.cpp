/*
 * Moves a download from Pending to one final state. The fields are set before the dispatch, so
 * listeners read the new values, and a call after the end or a cancel changes nothing.
 */
#include "HttpClient.h"

namespace cz {

void HttpDownload::reportProgress(size_t loaded, size_t total) {
    if (state_ != State::Pending) return;
    loaded_ = loaded;
    total_ = total;
    dispatchEvent(PROGRESS);
}

void HttpDownload::finish(int status, std::string body) {
    if (state_ != State::Pending) return;
    state_ = State::Done;
    status_ = status;
    body_ = std::move(body);
    loaded_ = body_.size();
    if (total_ < loaded_) total_ = loaded_;
    dispatchEvent(Event::COMPLETE);
}

void HttpDownload::fail(std::string error) {
    if (state_ != State::Pending) return;
    state_ = State::Failed;
    error_ = std::move(error);
    dispatchEvent(IO_ERROR);
}

}  // namespace cz
