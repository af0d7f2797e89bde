#include "engine/services/DocumentStore.h"

#include "engine/core/Continuations.h"
#include "engine/services/CouchDocumentStore.h"
#include "engine/services/ServiceSettings.h"

namespace sf {
namespace {

constexpr const char* kOff = "the document store is off";

// With no address every operation fails, later, as a real store's would.
class OffDocumentStore : public DocumentStore {
public:
    bool off() const override { return true; }
    void Read(const std::string&, const std::string&, ReadDone done) override {
        Continuations::Post([done] {
            if (done) done(DocumentSnapshot{false, {}, kOff});
        });
    }
    void Set(const std::string&, const std::string&, DocumentFields, WriteDone done) override { Fail(done); }
    void Update(const std::string&, const std::string&, DocumentFields, WriteDone done) override { Fail(done); }

private:
    static void Fail(const WriteDone& done) {
        // The callback is copied into the continuation, because the caller's own may be gone by
        // the time it runs. An empty one is accepted and ignored.
        Continuations::Post([done] {
            if (done) done(DocumentWriteResult{kOff});
        });
    }
};

}  // namespace

void DocumentReference::GetSnapshotAsync(std::function<void(const DocumentSnapshot&)> done) const {
    m_Store->Read(m_Collection, m_Id, std::move(done));
}

void DocumentReference::SetAsync(DocumentFields fields, std::function<void(const DocumentWriteResult&)> done) const {
    m_Store->Set(m_Collection, m_Id, std::move(fields), std::move(done));
}

void DocumentReference::UpdateAsync(DocumentFields fields, std::function<void(const DocumentWriteResult&)> done) const {
    m_Store->Update(m_Collection, m_Id, std::move(fields), std::move(done));
}

std::shared_ptr<DocumentStore> DocumentStore::DefaultInstance() {
    // Main thread only, like every user of the store.
    static std::shared_ptr<DocumentStore> instance;
    static std::string madeFor;
    const std::string url = ServiceSettings::Get("feedback.storeUrl");
    const std::string credentials = ServiceSettings::Get("feedback.storeCredentials");
    // The newline keeps the two parts apart: without it, "ab" with "c" and "a" with "bc" would
    // give the same key and a change would go unnoticed.
    const std::string key = url + '\n' + credentials;
    const bool off = ServiceSettings::OffWhenUnset("feedback.storeUrl", "The document store");
    // Reuse keeps one store while the settings stay the same. After a change, references made
    // earlier still hold the old store through their shared_ptr; only new calls get the new one.
    if (instance && key == madeFor) return instance;
    madeFor = key;
    if (off) {
        instance = std::make_shared<OffDocumentStore>();
    } else {
        instance = std::make_shared<CouchDocumentStore>(url, credentials);
    }
    return instance;
}

}  // namespace sf
