<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>KvSharedMemory</name>
    <message>
        <source>there is no private runtime folder</source>
        <translation>没有私有的运行时文件夹</translation>
    </message>
    <message>
        <source>its lock file %1 cannot be used</source>
        <translation>其锁文件 %1 无法使用</translation>
    </message>
    <message>
        <source>the segment %1 is not the user&apos;s alone</source>
        <translation>共享内存段 %1 并非当前用户独占</translation>
    </message>
    <message>
        <source>The file-lock table is kept for this process alone: %1.</source>
        <translation>文件锁定表仅在本进程内保存：%1。</translation>
    </message>
</context>
</TS>
