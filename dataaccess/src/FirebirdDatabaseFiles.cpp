// Firebird driver: creating and dropping a database file.
#include "FirebirdDriver.h"
#include "vyndb/Firebird.h"

namespace vyndb {

using namespace firebird;

// Creates the database at the connection's target. The FbConnection is only read for its
// parameters and is never opened, and client errors come back as FirebirdError through Guard.
void CreateFirebirdDatabase(const std::vector<std::string>& params,
                            const std::string& defaultCharSet) {
  FbConnection conn(params);
  Status st;
  Guard([&] {
    Dpb dpb = NewDpb(st.get());
    dpb->insertString(st.get(), isc_dpb_user_name, conn.param("User_Name").c_str());
    dpb->insertString(st.get(), isc_dpb_password, conn.param("Password").c_str());
    const std::string pageSize = conn.param("PageSize");
    // PageSize when given, otherwise 8192; for example, PageSize 16384 gives 16384-byte pages.
    dpb->insertInt(st.get(), isc_dpb_page_size, pageSize.empty() ? 8192 : std::stoi(pageSize));
    dpb->insertInt(st.get(), isc_dpb_sql_dialect, 3);
    dpb->insertInt(st.get(), isc_dpb_force_write, 0);
    if (!defaultCharSet.empty())
      dpb->insertString(st.get(), isc_dpb_set_db_charset, defaultCharSet.c_str());
    Owned<IProvider> prov = Dispatcher();
    Owned<IAttachment> att(prov->createDatabase(st.get(), ConnectTarget(conn).c_str(),
                                                dpb->getBufferLength(st.get()),
                                                dpb->getBuffer(st.get())));
    // The attachment made by creating is detached at once, since only the new database is wanted.
    att.end([&](IAttachment* a) { a->detach(st.get()); });
  });
}

// Drops the database by attaching to it with the given login and calling dropDatabase on that
// attachment.
void DropFirebirdDatabase(const std::vector<std::string>& params) {
  auto conn = std::make_unique<FbConnection>(params);
  Status st;
  Guard([&] {
    Owned<IAttachment> att;
    {
      Dpb dpb = NewDpb(st.get());
      Owned<IProvider> prov = Dispatcher();
      try {
        dpb->insertString(st.get(), isc_dpb_user_name, conn->param("User_Name").c_str());
        dpb->insertString(st.get(), isc_dpb_password, conn->param("Password").c_str());
        att.reset(prov->attachDatabase(st.get(), ConnectTarget(*conn).c_str(),
                                       dpb->getBufferLength(st.get()), dpb->getBuffer(st.get())));
      } catch (const FbException& e) {
        // A database that is not there needs no dropping.
        const ISC_STATUS* errors = e.getStatus()->getErrors();
        // When the first status code is an I/O error the lambda returns, and nothing is dropped.
        if (errors[0] == isc_arg_gds && errors[1] == isc_io_error) return;
        throw;
      }
    }
    // A successful drop ends the attachment itself, so end() forgets the pointer.
    att.end([&](IAttachment* a) { a->dropDatabase(st.get()); });
  });
}

}  // namespace vyndb
