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
    <message>
        <source>4-byte, two&apos;s complement integer</source>
        <translation>4 字节补码整数</translation>
    </message>
    <message>
        <source>2-byte, two&apos;s complement integer</source>
        <translation>2 字节补码整数</translation>
    </message>
    <message>
        <source>4-byte fixed-point with gain (obsolete)</source>
        <translation>4 字节带增益定点数（已废弃）</translation>
    </message>
    <message>
        <source>4-byte IEEE floating-point</source>
        <translation>4 字节 IEEE 浮点数</translation>
    </message>
    <message>
        <source>Not currently used</source>
        <translation>当前未使用</translation>
    </message>
    <message>
        <source>1-byte, two&apos;s complement integer</source>
        <translation>1 字节补码整数</translation>
    </message>
    <message>
        <source>4-byte IBM floating-point</source>
        <translation>4 字节 IBM 浮点数</translation>
    </message>
    <message>
        <source>Filename is EMPTY!</source>
        <translation>文件名为空！</translation>
    </message>
    <message>
        <source>%1 is NOT EXIST!</source>
        <translation>%1 不存在！</translation>
    </message>
    <message>
        <source>%1 cannot be opened!</source>
        <translation>%1 无法打开！</translation>
    </message>
    <message>
        <source>Cannot found %1!</source>
        <translation>找不到 %1！</translation>
    </message>
    <message>
        <source>%1/OryxHelpWeb/onlinehelp/en/</source>
        <translation>%1/OryxHelpWeb/onlinehelp/cn/</translation>
    </message>
</context>
</TS>
