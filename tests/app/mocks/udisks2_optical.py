'''UDisks2 serving one optical drive, /dev/sr0, for python3-dbusmock (-t this file).

Parameters (-p JSON): "mount_points", the disc's mount points (default one). The mock interface
org.freedesktop.UDisks2.Mock on the root object answers Calls() with every Unmount and Eject in
order ("Unmount /dev/sr0 auth.no_user_interaction=False", "Eject ..."), and FailNext(method,
error name, message) makes that method's next call fail with that D-Bus error.
'''

import dbus

BUS_NAME = 'org.freedesktop.UDisks2'
MAIN_OBJ = '/org/freedesktop/UDisks2'
MAIN_IFACE = 'org.freedesktop.DBus.ObjectManager'
SYSTEM_BUS = True
IS_OBJECT_MANAGER = True

MOCK_IFACE = 'org.freedesktop.UDisks2.Mock'
DRIVE = MAIN_OBJ + '/drives/HL_DT_ST_DVDRAM_GH24NSD1_K1ZE4G93712'
BLOCK = MAIN_OBJ + '/block_devices/sr0'

# Shared by the method bodies below: they run with the dbusmock module's globals.
RECORD = ('root = objects["' + MAIN_OBJ + '"]\n'
          'root.calls.append(" ".join([NAME, PATH] + sorted(f"{k}={bool(v) if isinstance(v, dbus.Boolean) else v}" for k, v in args[0].items())))\n'
          'failure = root.failures.pop(NAME, None)\n'
          'if failure:\n'
          '    raise dbus.exceptions.DBusException(failure[1], name=failure[0])\n')


def byte_string(text):
    return dbus.Array([dbus.Byte(b) for b in text.encode() + b'\0'], signature='y')


def load(mock, parameters):
    mock.calls = []
    mock.failures = {}
    mock.AddMethods(MOCK_IFACE, [
        ('Calls', '', 'as', 'ret = self.calls'),
        ('FailNext', 'sss', '', 'self.failures[args[0]] = (args[1], args[2])'),
    ])
    mock.AddObject(MAIN_OBJ + '/Manager', 'org.freedesktop.UDisks2.Manager',
                   {'Version': dbus.String('2.9.4')}, [])
    mock.AddObject(DRIVE, 'org.freedesktop.UDisks2.Drive', {
        'Vendor': dbus.String('HL-DT-ST'),
        'Model': dbus.String('DVDRAM GH24NSD1'),
        'Serial': dbus.String('K1ZE4G93712'),
        'Ejectable': dbus.Boolean(True),
        'MediaRemovable': dbus.Boolean(True),
    }, [('Eject', 'a{sv}', '', RECORD.replace('NAME', '"Eject"').replace('PATH', '"' + DRIVE + '"'))])
    mock.AddObject(BLOCK, 'org.freedesktop.UDisks2.Block', {
        'Device': byte_string('/dev/sr0'),
        'PreferredDevice': byte_string('/dev/sr0'),
        'Drive': dbus.ObjectPath(DRIVE),
        'IdType': dbus.String('iso9660'),
    }, [])
    points = parameters.get('mount_points', ['/media/user/DISC'])
    block = dbusmock.mockobject.objects[BLOCK]
    block.AddProperties('org.freedesktop.UDisks2.Filesystem', {
        'MountPoints': dbus.Array([byte_string(p) for p in points], signature='ay'),
    })
    block.AddMethods('org.freedesktop.UDisks2.Filesystem', [
        ('Unmount', 'a{sv}', '',
         RECORD.replace('NAME', '"Unmount"').replace('PATH', '"/dev/sr0"')
         + 'self.props["org.freedesktop.UDisks2.Filesystem"]["MountPoints"] = dbus.Array([], signature="ay")\n'),
    ])


import dbusmock.mockobject  # noqa: E402  (objects, once the module is loaded)
