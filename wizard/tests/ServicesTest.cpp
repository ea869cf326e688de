// The server modules' systemd units: ExecStart= lines, discovery and the module's directory.
#include <QTemporaryDir>
#include <QTest>

#include "TestFiles.h"
#include "mdlservices.h"

class ServicesTest : public QObject {
  Q_OBJECT
 private slots:
  // Runs after each test slot and sets the unit directories back to an empty list, so the next
  // test does not look in a temporary directory that has already been removed.
  void cleanup() { mdlservices::SetUnitDirectories({}); }

  void execStartCommand_data();
  void execStartCommand();
  void serviceDiscovery();
  void moduleDirectory_data();
  void moduleDirectory();
};

// Each row pairs an ExecStart= value with the argument list expected from it. Leading prefix
// characters are dropped. With '@', the second word is the program's own argv[0] and is left out,
// so "@\"/opt/a b/srv\" srv-name -x" gives "/opt/a b/srv" and "-x".
void ServicesTest::execStartCommand_data() {
  QTest::addColumn<QString>("value");
  QTest::addColumn<QStringList>("command");
  QTest::newRow("plain") << "/opt/vyn/VYNServer -c /etc/x"
                         << QStringList{"/opt/vyn/VYNServer", "-c", "/etc/x"};
  QTest::newRow("quoted with blank")
      << "\"/opt/VYN Server/VYNServer\" --run" << QStringList{"/opt/VYN Server/VYNServer", "--run"};
  QTest::newRow("prefixes") << "-!/opt/vyn/dizoru" << QStringList{"/opt/vyn/dizoru"};
  QTest::newRow("own argv[0] left out")
      << "@\"/opt/a b/srv\" srv-name -x" << QStringList{"/opt/a b/srv", "-x"};
  QTest::newRow("single quoted") << "+'/opt/x/y' a" << QStringList{"/opt/x/y", "a"};
  // The double-quoted text after -c stays one argument with its quotes removed and is not split
  // further.
  QTest::newRow("shell command") << "/bin/sh -c \"exec /opt/vyn/srv -d\""
                                 << QStringList{"/bin/sh", "-c", "exec /opt/vyn/srv -d"};
  // An empty value yields an empty list rather than a list holding one empty string.
  QTest::newRow("empty") << "" << QStringList();
}

void ServicesTest::execStartCommand() {
  QFETCH(QString, value);
  QFETCH(QStringList, command);
  QCOMPARE(mdlservices::ExecStartCommand(value), command);
}

// Writes units into two directories and checks the lookup against them. Names match regardless of
// letter case, the first directory shadows the second for the same unit name, and a .timer file
// does not count as a service.
void ServicesTest::serviceDiscovery() {
  QTemporaryDir tmp;
  const QString etc = tmp.filePath("etc"), lib = tmp.filePath("lib");
  WriteUnit(lib, "VYNSRV", "\"/opt/VYN Server/VYNServer\" -x");  // other letter case
  WriteUnit(etc, "vynwebservice", "-/opt/web/dizoru");
  WriteUnit(lib, "vynwebservice", "/wrong/place");            // shadowed by the first directory
  WriteBytes(etc + "/VYNeinsatzservice.timer", "[Timer]\n");  // not a service unit
  mdlservices::SetUnitDirectories({etc, lib});

  // "VYNSrv" finds VYNSRV.service even though the letter case differs.
  QCOMPARE(mdlservices::GetServiceStatus("", "VYNSrv"), 1);
  QVERIFY(mdlservices::ServiceInstalled("", "VYNSrv"));
  QCOMPARE(mdlservices::GetServiceExePath("", "VYNSrv"),
           QStringLiteral("/opt/VYN Server/VYNServer"));
  // The unit in etc wins over the one in lib, and its '-' prefix is gone from the path.
  QCOMPARE(mdlservices::GetServiceExePath("", "vynwebservice"), QStringLiteral("/opt/web/dizoru"));
  QCOMPARE(mdlservices::GetServiceStart("", "VYNSrv").unit, QStringLiteral("VYNSRV.service"));
  // Only a .timer file exists under this name, so the service counts as not found.
  QCOMPARE(mdlservices::GetServiceStatus("", "VYNeinsatzservice"), -1);
  QVERIFY(!mdlservices::ServiceInstalled("", "VYNeinsatzservice"));
  QVERIFY(mdlservices::GetServiceExePath("", "VYNeinsatzservice").isEmpty());
  // A non-empty host name gives -1 even for a unit that exists in the local directories.
  QCOMPARE(mdlservices::GetServiceStatus("otherhost", "VYNSrv"), -1);
}

// Unit file (ExecStart= and further [Service] lines) and drop-ins: the module's directory.
void ServicesTest::moduleDirectory_data() {
  QTest::addColumn<QByteArray>("service");
  QTest::addColumn<QByteArray>("dropIns");       // "name.conf:content|..." in the first directory
  QTest::addColumn<QByteArray>("laterDropIns");  // the same in the second directory
  QTest::addColumn<QString>("directory");
  // The expected directory ends with a slash. An empty QString means no module directory can be
  // named.
  QTest::newRow("program's directory") << QByteArray("ExecStart=/opt/vyn/VYNServer --daemon")
                                       << QByteArray() << QByteArray() << "/opt/vyn/";
  QTest::newRow("interpreter: WorkingDirectory= preferred")
      << QByteArray("ExecStart=/usr/bin/python3 /opt/dizoru/run.py\nWorkingDirectory=/srv/dizoru")
      << QByteArray() << QByteArray() << "/srv/dizoru/";
  QTest::newRow("interpreter outside system dirs: WorkingDirectory= preferred")
      << QByteArray("ExecStart=/opt/java/bin/java -jar /opt/es/es.jar\nWorkingDirectory=-/opt/es")
      << QByteArray() << QByteArray() << "/opt/es/";
  QTest::newRow("env wrapper: the module among the arguments")
      << QByteArray("ExecStart=/usr/bin/env LANG=de_DE.UTF-8 /opt/vyn/VYNServer") << QByteArray()
      << QByteArray() << "/opt/vyn/";
  QTest::newRow("shell wrapper: the command's first word")
      << QByteArray("ExecStart=/bin/sh -c \"exec '/opt/VYN Server/VYNServer' -d\"") << QByteArray()
      << QByteArray() << "/opt/VYN Server/";
  // The empty ExecStart= in the drop-in clears the unit's own line, so only the drop-in's program
  // counts.
  QTest::newRow("drop-in replaces ExecStart=")
      << QByteArray("ExecStart=/usr/bin/VYNServer")
      << QByteArray("10-vyn.conf:[Service]\nExecStart=\nExecStart=/opt/neu/VYNServer")
      << QByteArray() << "/opt/neu/";
  // Drop-ins from both directories are merged by file name. The first directory's 20-a.conf hides
  // the second's, which leaves 10-b.conf and 20-a.conf. These apply in name order, so 20-a.conf
  // comes last and /opt/b/ wins over /opt/a/.
  QTest::newRow("later drop-in wins, same name in earlier directory hides")
      << QByteArray("ExecStart=/opt/alt/VYNServer")
      << QByteArray("20-a.conf:[Service]\nExecStart=\nExecStart=/opt/b/VYNServer")
      << QByteArray(
             "20-a.conf:[Service]\nExecStart=\nExecStart=/opt/hidden/VYNServer|"
             "10-b.conf:[Service]\nExecStart=\nExecStart=/opt/a/VYNServer")
      << "/opt/b/";
  QTest::newRow("drop-in sets WorkingDirectory= of a wrapper")
      << QByteArray("ExecStart=/usr/bin/mono VYNServer.exe")
      << QByteArray("wd.conf:[Service]\nWorkingDirectory=/opt/mono/vyn") << QByteArray()
      << "/opt/mono/vyn/";
  QTest::newRow("drop-in outside [Service] ignored")
      << QByteArray("ExecStart=/opt/vyn/VYNServer")
      << QByteArray("x.conf:[Unit]\nExecStart=/opt/elsewhere/VYNServer") << QByteArray()
      << "/opt/vyn/";
  QTest::newRow("continued line") << QByteArray("ExecStart=/usr/bin/env \\\n  /opt/cont/VYNServer")
                                  << QByteArray() << QByteArray() << "/opt/cont/";
  // The program's arguments are relative, so no absolute path is left to take a directory from.
  QTest::newRow("unknown layout: wrapper with relative arguments")
      << QByteArray("ExecStart=/usr/bin/mono VYNServer.exe") << QByteArray() << QByteArray()
      << QString();
  QTest::newRow("unknown layout: program in /usr/bin")
      << QByteArray("ExecStart=/usr/bin/VYNServer") << QByteArray() << QByteArray() << QString();
  QTest::newRow("never /etc, even as WorkingDirectory=")
      << QByteArray("ExecStart=/usr/bin/python3 run.py\nWorkingDirectory=/etc") << QByteArray()
      << QByteArray() << QString();
  // /usr/local/../sbin reduces to /usr/sbin, a system directory, so no module directory is given.
  QTest::newRow("never a system directory reached through ..")
      << QByteArray("ExecStart=/usr/bin/env /usr/local/../sbin/VYNServer") << QByteArray()
      << QByteArray() << QString();
  QTest::newRow("program in /usr/bin: its configuration under /etc is no module directory")
      << QByteArray("ExecStart=/usr/bin/vyn-srv --config /etc/vyn/server.conf") << QByteArray()
      << QByteArray() << QString();
  QTest::newRow("program in /usr/bin: a log under /var neither")
      << QByteArray("ExecStart=/usr/bin/dizoru --log /var/log/vyn/dizoru.log") << QByteArray()
      << QByteArray() << QString();
  // A program in /usr/bin is not itself a wrapper, so none of its arguments are looked at, even
  // one outside the system directories.
  QTest::newRow("program in /usr/bin: its own arguments are not followed")
      << QByteArray("ExecStart=/usr/bin/vyn-srv --config /opt/other/server.conf") << QByteArray()
      << QByteArray() << QString();
  QTest::newRow("program in /usr/bin with WorkingDirectory=")
      << QByteArray("ExecStart=/usr/bin/vyn-srv --config /etc/vyn/x.conf\nWorkingDirectory=/opt/v")
      << QByteArray() << QByteArray() << "/opt/v/";
  QTest::newRow("wrapper starting a program in /usr/bin: followed no further")
      << QByteArray("ExecStart=/usr/bin/env /usr/bin/vyn-srv --config /opt/other/x.conf")
      << QByteArray() << QByteArray() << QString();
  // nice and java both count as wrappers here. The jar given to java is the module, so its
  // directory is taken.
  QTest::newRow("wrappers in a row: the module they start")
      << QByteArray("ExecStart=/usr/bin/nice -n 5 /usr/bin/java -Xmx1g -jar /opt/es/es.jar")
      << QByteArray() << QByteArray() << "/opt/es/";
  QTest::newRow("program under /usr/lib") << QByteArray("ExecStart=/usr/lib/vyn/VYNServer")
                                          << QByteArray() << QByteArray() << QString();
  QTest::newRow("never under /var, even as WorkingDirectory=")
      << QByteArray("ExecStart=/usr/bin/python3 run.py\nWorkingDirectory=/var/lib/vyn")
      << QByteArray() << QByteArray() << QString();
  QTest::newRow("no ExecStart= at all")
      << QByteArray("Type=simple") << QByteArray() << QByteArray() << QString();
}

// The unit goes only into the second directory, while drop-ins may go into either. The query uses
// "vynsrv" for the file VYNSrv.service, which relies on the case-insensitive lookup checked above.
void ServicesTest::moduleDirectory() {
  QFETCH(QByteArray, service);
  QFETCH(QByteArray, dropIns);
  QFETCH(QByteArray, laterDropIns);
  QFETCH(QString, directory);
  QTemporaryDir tmp;
  const QString first = tmp.filePath("etc"), second = tmp.filePath("lib");
  WriteBytes(second + "/VYNSrv.service", "[Unit]\nDescription=x\n[Service]\n" + service + "\n");
  // Splits the column on '|' into "name:content" entries and writes each under VYNSrv.service.d in
  // the given directory. Splitting an empty array yields one empty entry, which is skipped.
  auto writeDropIns = [](const QString& dir, const QByteArray& dropIns) {
    for (const QByteArray& entry : dropIns.split('|')) {
      if (entry.isEmpty()) continue;
      // Only the first colon separates the name, so the content itself may hold further colons.
      const qsizetype colon = entry.indexOf(':');
      WriteBytes(dir + "/VYNSrv.service.d/" + QString::fromUtf8(entry.left(colon)),
                 entry.mid(colon + 1) + "\n");
    }
  };
  writeDropIns(first, dropIns);
  writeDropIns(second, laterDropIns);
  mdlservices::SetUnitDirectories({first, second});
  // GetServiceStart gathers the unit with its drop-ins, and ModuleDirectory derives the directory
  // from that result.
  QCOMPARE(mdlservices::ModuleDirectory(mdlservices::GetServiceStart("", "vynsrv")), directory);
}

QTEST_MAIN(ServicesTest)
#include "ServicesTest.moc"
