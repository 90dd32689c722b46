<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>PickStamp</name>
    <message>
        <source>Pick Writer to SEGY Header</source>
        <translation>初至写入SEGY道头</translation>
    </message>
</context>
<context>
    <name>PickStampAddDialog</name>
    <message>
        <source>Add Job Card</source>
        <translation>添加作业卡</translation>
    </message>
    <message>
        <source>FB file:</source>
        <translation>初至文件：</translation>
    </message>
    <message>
        <source>SEGY file:</source>
        <translation>SEGY文件：</translation>
    </message>
    <message>
        <source>&lt;&gt;</source>
        <translation>&lt;&gt;</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>添加</translation>
    </message>
</context>
<context>
    <name>PickStampDialog</name>
    <message>
        <source>Pick Writer to SEGY Header</source>
        <translation>初至写入SEGY道头</translation>
    </message>
    <message>
        <source>Write FB to header:</source>
        <translation>初至写入道头：</translation>
    </message>
    <message>
        <source>Write void FB as:</source>
        <translation>无效初至写为：</translation>
    </message>
    <message>
        <source>(4-byte)</source>
        <translation>(4字节)</translation>
    </message>
    <message>
        <source>(-9999 to 0)</source>
        <translation>(-9999 到 0)</translation>
    </message>
    <message>
        <source>Clear before writing</source>
        <translation>写入前清除</translation>
    </message>
    <message>
        <source>Set error FB zero</source>
        <translation>错误初至置零</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>添加</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>清除</translation>
    </message>
    <message>
        <source>Total:</source>
        <translation>总数：</translation>
    </message>
    <message>
        <source>Note: if in red, the file may be empty, or not exist.</source>
        <translation>注意：红色表示文件可能为空或不存在。</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Job cards</source>
        <translation>作业卡</translation>
    </message>
</context>
<context>
    <name>PickStampJob</name>
    <message>
        <source>PickStamp: %1 ...</source>
        <translation>PickStamp: %1 ...</translation>
    </message>
    <message>
        <source>Exporting FB to SEGY header finished.</source>
        <translation>初至写入SEGY道头完成。</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>是</translation>
    </message>
    <message>
        <source>no</source>
        <translation>否</translation>
    </message>
    <message>
        <source>Pick Writer to SEGY Header</source>
        <translation>初至写入SEGY道头</translation>
    </message>
    <message>
        <source>User settings</source>
        <translation>用户设置</translation>
    </message>
    <message>
        <source>Write FB to trace header</source>
        <translation>初至写入道头</translation>
    </message>
    <message>
        <source>bytes</source>
        <translation>字节</translation>
    </message>
    <message>
        <source>Write void FB as</source>
        <translation>无效初至写为</translation>
    </message>
    <message>
        <source> ( from -9999 to 0 )</source>
        <translation> ( 从 -9999 到 0 )</translation>
    </message>
    <message>
        <source>Clear befor writing</source>
        <translation>写入前清除</translation>
    </message>
    <message>
        <source>Set error FB zero</source>
        <translation>错误初至置零</translation>
    </message>
    <message>
        <source>SEGY trace header definition</source>
        <translation>SEGY道头定义</translation>
    </message>
    <message>
        <source>Job cards</source>
        <translation>作业卡</translation>
    </message>
    <message>
        <source>Number of job cards: </source>
        <translation>作业卡数目：</translation>
    </message>
    <message>
        <source>FB file</source>
        <translation>初至文件</translation>
    </message>
    <message>
        <source>Number of FBs</source>
        <translation>初至数目</translation>
    </message>
    <message>
        <source>Polarity</source>
        <translation>极性</translation>
    </message>
    <message>
        <source>positive</source>
        <translation>正</translation>
    </message>
    <message>
        <source>negative</source>
        <translation>负</translation>
    </message>
    <message>
        <source>Offset range</source>
        <translation>偏移距范围</translation>
    </message>
    <message>
        <source>m</source>
        <translation>米</translation>
    </message>
    <message>
        <source>Error: fail to open the file: %1</source>
        <translation>错误：无法打开文件：%1</translation>
    </message>
    <message>
        <source>SEGY File</source>
        <translation>SEGY文件</translation>
    </message>
    <message>
        <source>Warning: the output file is locked by another job!</source>
        <translation>警告：输出文件被另一个作业锁定！</translation>
    </message>
    <message>
        <source>The present job will be skipped!</source>
        <translation>当前作业将被跳过！</translation>
    </message>
    <message>
        <source>The job was aborted by the user.</source>
        <translation>作业被用户中止。</translation>
    </message>
    <message>
        <source>Warning: only part of the FB data are written to SEGY header.</source>
        <translation>警告：只有部分初至数据写入了SEGY道头。</translation>
    </message>
    <message>
        <source>Matching SEGY with FB: </source>
        <translation>匹配SEGY与初至：</translation>
    </message>
    <message>
        <source>Error: the segy file does not match with the FB file!</source>
        <translation>错误：SEGY文件与初至文件不匹配！</translation>
    </message>
    <message>
        <source>The present job will be skipped.</source>
        <translation>当前作业将被跳过。</translation>
    </message>
    <message>
        <source>Error: fail to write the file: %1</source>
        <translation>错误：无法写入文件：%1</translation>
    </message>
    <message>
        <source>Error: fail to read the file: %1</source>
        <translation>错误：无法读取文件：%1</translation>
    </message>
    <message>
        <source>In the segy file, the number of shot is %1</source>
        <translation>SEGY文件中的炮数为 %1</translation>
    </message>
    <message>
        <source>In the FB file, the number of shot is %1</source>
        <translation>初至文件中的炮数为 %1</translation>
    </message>
    <message>
        <source>The number of shot matched is %1</source>
        <translation>匹配的炮数为 %1</translation>
    </message>
    <message>
        <source>Error: bytes %1 - %2 lie outside the 240-byte trace header.</source>
        <translation>错误：字节 %1 - %2 超出了240字节的道头。</translation>
    </message>
    <message>
        <source>Error: the FB file does not match the SEGY file: %1</source>
        <translation>错误：初至文件与SEGY文件不匹配：%1</translation>
    </message>
    <message>
        <source>Clear SEGY trace header ......</source>
        <translation>清除SEGY道头 ......</translation>
    </message>
    <message>
        <source>Clear SEGY trace header, please wait ...</source>
        <translation>清除SEGY道头，请稍候 ...</translation>
    </message>
    <message>
        <source>Write FB to SEGY trace header ......</source>
        <translation>初至写入SEGY道头 ......</translation>
    </message>
    <message>
        <source>Write FB to SEGY trace header, please wait ...</source>
        <translation>初至写入SEGY道头，请稍候 ...</translation>
    </message>
    <message>
        <source>Error: the file holds no trace that can be read: %1</source>
        <translation>错误：文件中没有可读取的道：%1</translation>
    </message>
</context>
</TS>
