<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>ToolCriticalBox</name>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
</context>
<context>
    <name>ToolFileTable</name>
    <message>
        <source>Add(multiSelect)</source>
        <translation>添加（多选）</translation>
    </message>
</context>
<context>
    <name>ToolJob</name>
    <message>
        <source>ffid</source>
        <translation>ffid</translation>
    </message>
    <message>
        <source>channel_no</source>
        <translation>channel_no</translation>
    </message>
    <message>
        <source>offset</source>
        <translation>offset</translation>
    </message>
    <message>
        <source>group_elev</source>
        <translation>group_elev</translation>
    </message>
    <message>
        <source>source_elev</source>
        <translation>source_elev</translation>
    </message>
    <message>
        <source>source_depth</source>
        <translation>source_depth</translation>
    </message>
    <message>
        <source>source_x</source>
        <translation>source_x</translation>
    </message>
    <message>
        <source>source_y</source>
        <translation>source_y</translation>
    </message>
    <message>
        <source>group_x</source>
        <translation>group_x</translation>
    </message>
    <message>
        <source>group_y</source>
        <translation>group_y</translation>
    </message>
    <message>
        <source>source_line</source>
        <translation>source_line</translation>
    </message>
    <message>
        <source>source_stat</source>
        <translation>source_stat</translation>
    </message>
    <message>
        <source>group_line</source>
        <translation>group_line</translation>
    </message>
    <message>
        <source>group_stat</source>
        <translation>group_stat</translation>
    </message>
    <message>
        <source>coor_scalar</source>
        <translation>coor_scalar</translation>
    </message>
    <message>
        <source>*Enable scalar</source>
        <translation>*启用坐标比例因子</translation>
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
        <source>User Settings</source>
        <translation>用户设置</translation>
    </message>
    <message>
        <source>SEGY trace header definition</source>
        <translation>SEGY道头定义</translation>
    </message>
    <message>
        <source>Job cards</source>
        <translation>作业卡片</translation>
    </message>
    <message>
        <source>Number of job cards: </source>
        <translation>作业卡片数：</translation>
    </message>
    <message>
        <source>-----Job no.</source>
        <translation>-----作业号</translation>
    </message>
    <message>
        <source>The present job will be skipped!</source>
        <translation>当前作业将被跳过！</translation>
    </message>
    <message>
        <source>Error: fail to open the file: %1</source>
        <translation>错误：无法打开文件：%1</translation>
    </message>
</context>
<context>
    <name>ToolOutputCheck</name>
    <message>
        <source>Error: the output file is an input file: %1</source>
        <translation>错误: 输出文件是输入文件: %1</translation>
    </message>
    <message>
        <source>Error: the sample format code %1 is not supported!</source>
        <translation>错误: 不支持采样格式码 %1!</translation>
    </message>
    <message>
        <source>Error: the file holds no trace that can be read: %1</source>
        <translation>错误: 文件中没有可读取的道: %1</translation>
    </message>
    <message>
        <source>Error: fail to read the file: %1</source>
        <translation>错误: 无法读取文件: %1</translation>
    </message>
    <message>
        <source>Error: fail to write the file: %1</source>
        <translation>错误: 无法写入文件: %1</translation>
    </message>
</context>
<context>
    <name>ToolSegyJob</name>
    <message>
        <source>Create segy index file, this may take more than 10 minutes ......</source>
        <translation>正在创建SEGY索引文件，可能需要10分钟以上 ......</translation>
    </message>
    <message>
        <source>Create segy index file, this may take several minutes ......</source>
        <translation>正在创建SEGY索引文件，可能需要几分钟 ......</translation>
    </message>
    <message>
        <source>Create segy index file, please wait ...</source>
        <translation>正在创建SEGY索引文件，请稍候 ...</translation>
    </message>
    <message>
        <source>Error: fail to create the file: %1</source>
        <translation>错误：无法创建文件：%1</translation>
    </message>
</context>
</TS>
