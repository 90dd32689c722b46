<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>KvApplicationPrivate</name>
    <message>
        <source>Only one Pellow instance for each user at the same time!</source>
        <translation>每个用户同一时间只能运行一个 Pellow 实例！</translation>
    </message>
    <message>
        <source>Unable to start daemon(%1): %2.</source>
        <translation>无法启动守护进程(%1)：%2。</translation>
    </message>
    <message>
        <source>no folder private to this user</source>
        <translation>没有仅供当前用户使用的文件夹</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
</context>
</TS>
