// The cloud document store: named collections of documents, each a set of named fields.
// A document is read as a snapshot (does it exist, what it holds), set from a field map
// (replacing what it held) or updated from one (the given fields changed, the others kept).
// Every operation is asynchronous and its continuation runs on the main thread, whatever
// the outcome, so game code may touch the scene from it.
//
// The default instance speaks CouchDB's document API (CouchDocumentStore) at the address of
// the setting "feedback.storeUrl"; with that setting unset it is off: each operation ends
// with an error and the log says once that the store is off.
#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace sf {

// Field name → value (text, numbers, booleans, nested objects).
using DocumentFields = std::map<std::string, nlohmann::json>;

struct DocumentSnapshot {
    bool exists = false;
    DocumentFields fields;  // empty when the document does not exist
    std::string error;      // why the read failed; empty when it did not
    bool ok() const { return error.empty(); }
};

struct DocumentWriteResult {
    std::string error;  // empty when the write went through
    bool ok() const { return error.empty(); }
};

class DocumentStore;

class DocumentReference {
public:
    DocumentReference(std::shared_ptr<DocumentStore> store, std::string collection, std::string id)
        : m_Store(std::move(store)), m_Collection(std::move(collection)), m_Id(std::move(id)) {}

    const std::string& collection() const { return m_Collection; }
    const std::string& id() const { return m_Id; }

    void GetSnapshotAsync(std::function<void(const DocumentSnapshot&)> done) const;
    void SetAsync(DocumentFields fields, std::function<void(const DocumentWriteResult&)> done) const;
    // Fails when the document does not exist.
    void UpdateAsync(DocumentFields fields, std::function<void(const DocumentWriteResult&)> done) const;

private:
    std::shared_ptr<DocumentStore> m_Store;
    std::string m_Collection;
    std::string m_Id;
};

class CollectionReference {
public:
    CollectionReference(std::shared_ptr<DocumentStore> store, std::string name)
        : m_Store(std::move(store)), m_Name(std::move(name)) {}
    const std::string& name() const { return m_Name; }
    DocumentReference Document(std::string id) const { return DocumentReference(m_Store, m_Name, std::move(id)); }

private:
    std::shared_ptr<DocumentStore> m_Store;
    std::string m_Name;
};

class DocumentStore : public std::enable_shared_from_this<DocumentStore> {
public:
    using ReadDone = std::function<void(const DocumentSnapshot&)>;
    using WriteDone = std::function<void(const DocumentWriteResult&)>;

    virtual ~DocumentStore() = default;

    // The store the settings name, made again when they changed since the last call (a store
    // that is off when "feedback.storeUrl" is unset).
    static std::shared_ptr<DocumentStore> DefaultInstance();

    // True for the store that stands in while no address is set.
    virtual bool off() const { return false; }

    CollectionReference Collection(std::string name) { return CollectionReference(shared_from_this(), std::move(name)); }

    // Each `done` runs on the main thread, later (never inside the call).
    virtual void Read(const std::string& collection, const std::string& id, ReadDone done) = 0;
    virtual void Set(const std::string& collection, const std::string& id, DocumentFields fields, WriteDone done) = 0;
    virtual void Update(const std::string& collection, const std::string& id, DocumentFields fields,
                        WriteDone done) = 0;
};

}  // namespace sf
